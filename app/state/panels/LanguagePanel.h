// The UI language choice of the main scene: Arabic, English, Indonesian or Urdu. On the first
// launch it leads on to the character choice; opened later from the menu or the profile it goes
// back to the main menu. The launch counter "GL" decides which, and the first choice counts one
// more on it. The language in use is marked; a back button returns to the menu without a
// choice, except on the first launch, whose flow needs one. Leans on the settings (the
// language), the store and the main scene's registry.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app {

class LanguagePanel : public Component {
public:
    Ref<ui::Button> ArabicButton;
    Ref<ui::Button> EnglishButton;
    Ref<ui::Button> IndomnisaianButton;
    Ref<ui::Button> UrduButton;
    // May be left empty: the panel then has no way back but a choice.
    Ref<ui::Button> backButton;

    void ArabickButtonClick();
    void EnglishButtonClick();
    void IndonisianButtonClick();
    void UrduButtonClick();
    void BackButtonClick();

protected:
    void onStart() override;
    void onEnable() override;

private:
    // English, Indonesian and Urdu: on to the character choice only while "GL" is 1.
    void choose(int language);
    void setLanguage(int language);
    void onToCharacterChoice(int language);
    void backToMenu(int language);
};

}  // namespace qv::app
