// A panel of the profile screen with a back button and two guide language buttons. None of the
// three changes a setting: each only closes the panel. The guide speaks the UI language, so the
// button of the UI language is marked as the one in use (neither, in a language the panel does
// not list). Leans on the UI button and the settings' UI language.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app {

class GuideLangugePanel : public Component {
public:
    Ref<ui::Button> backButton;
    Ref<ui::Button> ArabicButton;
    Ref<ui::Button> EnglishButton;

    void AddListener();
    void BackButtonClick();
    void ArabickButtonClick();
    void EnglishButtonClick();

protected:
    void onStart() override;
    void onEnable() override;

private:
    void close();
};

}  // namespace qv::app
