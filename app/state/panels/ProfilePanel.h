// The profile panel of the main scene: the user's name (typed as he likes, stored as typed under
// "KeN", shown shaped for right-to-left display), his total quiz points ("QP"), three switchers
// for the UI language, the guide voice and the instruction text, the progress reset behind a
// confirmation, and the doors to the character choice, the language panels, the guide clips and
// the recordings. Leans on the settings, the save manager, the confirmation dialog, the language
// manager, the main scene's registry and its SelectPanels layout switch.
#pragma once

#include <string>

#include "app/state/panels/SwitcherElement.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace qv::app {

class ProfilePanel : public Component {
public:
    Ref<ui::Button> backButton;
    Ref<ui::Button> changeGenderButton;
    Ref<ui::Button> guideLanguageButton;
    Ref<ui::Button> arabicUserVoiceButton;
    Ref<ui::Button> guideRecordButton;
    Ref<ui::Button> JourneyRecordButton;
    Ref<ui::Button> changeLanguageButton;
    Ref<ui::Button> restButton;
    Ref<ui::Text> points;
    Ref<ui::InputField> nameInputField;
    Ref<SwitcherElement> appLanguageSwitcher;
    Ref<SwitcherElement> guideLanguageeSwitcher;
    Ref<SwitcherElement> subtittleLanguageSwitcher;

    void Addlistener();
    void InitPointText();
    void InitName();

    void BackButtonClick();
    void ChangeGenderButtonClick();
    void GuideLanguageButtonClick();
    void ArabicUserVoiceButtonClick();
    void GuideRecorButtonClick();
    void JourneyRecordButtonClick();
    void ChangeLanguageButtonClick();
    void ResetButtonClick();
    void OnEndEditNameText();
    void OnSwitchLangyageApp();
    void OnSwitchGuideLangyage();
    void OnSwitchSubtittleLangyage();
    // The reset confirmed, and declined.
    void YesButton();
    void NoButton();

    void onEnable() override;
    void onDisable() override;

protected:
    void onStart() override;

private:
    void showName(const std::string& raw);

    // What the name field was last given to show: the shaped form of the stored name. A field
    // left without typing hands this back at the end of the edit.
    std::string shownName_;
    // The points are shown in the digits of the UI language, which the app-language switcher
    // changes while the panel is open.
    Connection languageChanged_;
};

}  // namespace qv::app
