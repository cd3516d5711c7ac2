// Registers the state subsystem's components, records and enumerations.
#include "app/register_types.h"

#include "app/common/PublishedInstance.h"
#include "app/state/GenderManager.h"
#include "app/state/SaveManager.h"
#include "app/state/SaveNotice.h"
#include "app/state/SettingDataManeger.h"
#include "app/state/panels/LanguagePanel.h"
#include "app/state/panels/ProfilePanel.h"
#include "app/state/panels/SelectCharacterPanel.h"
#include "app/state/panels/SettingPanel.h"
#include "app/state/panels/SwitcherElement.h"
#include "engine/scene/component_registry.h"

namespace qv::app::state {

namespace {

// The panels that show and change what the store keeps: profile, settings, character, language.
void registerPanels() {
    using Show = void (SwitcherElement::*)();
    using ShowAt = void (SwitcherElement::*)(int);
    // Each string is a lookup name kept apart from the C++ identifier: renaming a member does not
    // change its string, and the compiler cannot notice when the two drift apart. SetIndex is
    // registered under one name for both overloads, and the casts choose between them, since the
    // bare member address would be ambiguous. `index` and `languageNames` are not Required because
    // the class gives them defaults, 0 and false.
    registerType<SwitcherElement>("SwitcherElement")
        .field("index", &SwitcherElement::index)
        .field("NextButton", &SwitcherElement::NextButton, Required)
        .field("PreviousButton", &SwitcherElement::PreviousButton, Required)
        .field("text", &SwitcherElement::text, Required)
        .field("switcherNmaes", &SwitcherElement::switcherNmaes, Required)
        .field("languageNames", &SwitcherElement::languageNames)
        .method("NextButtonClick", &SwitcherElement::NextButtonClick)
        .method("PreviousButtonClicked", &SwitcherElement::PreviousButtonClicked)
        .method("SetIndex", static_cast<Show>(&SwitcherElement::SetIndex))
        .method("SetIndex", static_cast<ShowAt>(&SwitcherElement::SetIndex));

    using P = ProfilePanel;
    // Addlistener is left out of the methods; running it a second time would add the switcher and
    // name listeners again. YesButton called by name resets the progress at once, because the
    // question is asked only in ResetButtonClick.
    registerType<P>("ProfilePanel")
        .field("backButton", &P::backButton, Required)
        .field("changeGenderButton", &P::changeGenderButton, Required)
        .field("guideLanguageButton", &P::guideLanguageButton, Required)
        .field("arabicUserVoiceButton", &P::arabicUserVoiceButton, Required)
        .field("guideRecordButton", &P::guideRecordButton, Required)
        .field("JourneyRecordButton", &P::JourneyRecordButton, Required)
        .field("changeLanguageButton", &P::changeLanguageButton, Required)
        .field("restButton", &P::restButton, Required)
        .field("points", &P::points, Required)
        .field("nameInputField", &P::nameInputField, Required)
        .field("appLanguageSwitcher", &P::appLanguageSwitcher, Required)
        .field("guideLanguageeSwitcher", &P::guideLanguageeSwitcher, Required)
        .field("subtittleLanguageSwitcher", &P::subtittleLanguageSwitcher, Required)
        .method("InitPointText", &P::InitPointText)
        .method("InitName", &P::InitName)
        .method("BackButtonClick", &P::BackButtonClick)
        .method("ChangeGenderButtonClick", &P::ChangeGenderButtonClick)
        .method("GuideLanguageButtonClick", &P::GuideLanguageButtonClick)
        .method("ArabicUserVoiceButtonClick", &P::ArabicUserVoiceButtonClick)
        .method("GuideRecorButtonClick", &P::GuideRecorButtonClick)
        .method("JourneyRecordButtonClick", &P::JourneyRecordButtonClick)
        .method("ChangeLanguageButtonClick", &P::ChangeLanguageButtonClick)
        .method("ResetButtonClick", &P::ResetButtonClick)
        .method("OnEndEditNameText", &P::OnEndEditNameText)
        .method("OnSwitchLangyageApp", &P::OnSwitchLangyageApp)
        .method("OnSwitchGuideLangyage", &P::OnSwitchGuideLangyage)
        .method("OnSwitchSubtittleLangyage", &P::OnSwitchSubtittleLangyage)
        .method("YesButton", &P::YesButton)
        .method("NoButton", &P::NoButton);

    using S = SettingPanel;
    // `gamePlaySounds` is the one slot without Required, and AmbientSoundButtonClick tests it
    // before use. The click methods flip a setting rather than set it, so calling one twice by
    // name returns a value of 0 or 1 to where it was.
    registerType<S>("SettingPanel")
        .field("backButton", &S::backButton, Required)
        .field("guideVoiceButton", &S::guideVoiceButton, Required)
        .field("instructionsButton", &S::instructionsButton, Required)
        .field("ambientSoundButton", &S::ambientSoundButton, Required)
        .field("guideVoiceToggleControl", &S::guideVoiceToggleControl, Required)
        .field("instructionsToggleControl", &S::instructionsToggleControl, Required)
        .field("ambientSoundToggleControl", &S::ambientSoundToggleControl, Required)
        .field("gamePlaySounds", &S::gamePlaySounds)
        .method("BackButtonClick", &S::BackButtonClick)
        .method("GideVoiceButtonClick", &S::GideVoiceButtonClick)
        .method("InstructionsButtonClick", &S::InstructionsButtonClick)
        .method("AmbientSoundButtonClick", &S::AmbientSoundButtonClick);

    using C = SelectCharacterPanel;
    // `index` and `reset` are state for one opening: onEnable sets `reset` to false and takes
    // `index` from GenderManager, or 0 without one, so values given here last only until the panel
    // is enabled. The order of `characters` matters, since the male button picks entry 0 and the
    // female button entry 1. Stepping wraps over that list: with two figures, PreviousButtonClick
    // at 0 gives ((0 - 1) % 2 + 2) % 2 = 1.
    registerType<C>("SelectCharacterPanel")
        .field("nextutton", &C::nextutton, Required)
        .field("previousButton", &C::previousButton, Required)
        .field("nextpanelButton", &C::nextpanelButton, Required)
        .field("closepanelButton", &C::closepanelButton, Required)
        .field("maleButton", &C::maleButton, Required)
        .field("femaleButton", &C::femaleButton, Required)
        .field("characters", &C::characters, Required)
        .field("index", &C::index)
        .field("reset", &C::reset)
        .method("NextpanelButtonClick", &C::NextpanelButtonClick)
        .method("CloseButtonClick", &C::CloseButtonClick)
        .method("SelectMaleButtonClcik", &C::SelectMaleButtonClcik)
        .method("SelectFemaleButtonClcik", &C::SelectFemaleButtonClcik)
        .method("NextuttonClick", &C::NextuttonClick)
        .method("PreviousButtonClick", &C::PreviousButtonClick)
        .method("YesButton", &C::YesButton)
        .method("NoButton", &C::NoButton);

    using L = LanguagePanel;
    // The four language buttons are Required, while `backButton` is not, so this registration
    // accepts a language panel that has no way back.
    registerType<L>("LanguagePanel")
        .field("ArabicButton", &L::ArabicButton, Required)
        .field("EnglishButton", &L::EnglishButton, Required)
        .field("IndomnisaianButton", &L::IndomnisaianButton, Required)
        .field("UrduButton", &L::UrduButton, Required)
        .field("backButton", &L::backButton)
        .method("ArabickButtonClick", &L::ArabickButtonClick)
        .method("EnglishButtonClick", &L::EnglishButtonClick)
        .method("IndonisianButtonClick", &L::IndonisianButtonClick)
        .method("UrduButtonClick", &L::UrduButtonClick)
        .method("BackButtonClick", &L::BackButtonClick);
}

}  // namespace

// Each manager is published right after its type is registered, and the SettingData record comes
// before the manager that holds it as a field. A new manager needs both calls, and a new panel
// belongs in registerPanels.
void registerTypes() {
    // ResetDataUmra asks nothing by itself. The profile and character panels put the confirmation
    // in front of it, so a caller that reaches it by name has to ask first.
    registerType<SaveManager>("SaveManager")
        .method("SetInstance", &SaveManager::SetInstance)
        .method("SaveIntData", &SaveManager::SaveIntData)
        .method("GetIntData", &SaveManager::GetIntData)
        .method("SaveStrindData", &SaveManager::SaveStrindData)
        .method("GetStrindData", &SaveManager::GetStrindData)
        .method("ResetDataUmra", &SaveManager::ResetDataUmra);
    // The address of the static `instance` is passed, not its present value, so an instance set
    // after registration can still be found through it.
    publishManager("SaveManager", &SaveManager::instance);

    // The panel and its four texts are Required, while `showSeconds` may be left out.
    registerType<SaveNotice>("SaveNotice")
        .field("noticePanel", &SaveNotice::noticePanel, Required)
        .field("notSavedYetText", &SaveNotice::notSavedYetText, Required)
        .field("savedText", &SaveNotice::savedText, Required)
        .field("cannotSaveText", &SaveNotice::cannotSaveText, Required)
        .field("notSavedAtExitText", &SaveNotice::notSavedAtExitText, Required)
        .field("showSeconds", &SaveNotice::showSeconds)
        .method("SetInstance", &SaveNotice::SetInstance);
    publishManager("SaveNotice", &SaveNotice::instance);

    // Registered as a record because it is a plain value inside SettingDataManeger and not a
    // component of its own. The first three are switches, where SettingPanel shows 1 as on and
    // flips only 0 and 1; `language` holds the position of the profile's language switcher.
    registerRecord<SettingData>("SettingData")
        .field("guideVoice", &SettingData::guideVoice)
        .field("instrection", &SettingData::instrection)
        .field("ambaintSound", &SettingData::ambaintSound)
        .field("language", &SettingData::language);
    // Language is an overloaded getter and setter, so two lambdas wrap it as one property.
    // Assigning the property makes the same Language(value) call as the profile's switcher,
    // whereas writing `language` through `settingData` changes the record alone.
    registerType<SettingDataManeger>("SettingDataManeger")
        .field("settingData", &SettingDataManeger::settingData)
        .property<int>(
            "Language", [](const SettingDataManeger& m) { return m.Language(); },
            [](SettingDataManeger& m, int value) { m.Language(value); })
        .method("SetInstance", &SettingDataManeger::SetInstance)
        .method("LoadData", &SettingDataManeger::LoadData)
        .method("SaveData", &SettingDataManeger::SaveData);
    publishManager("SettingDataManeger", &SettingDataManeger::instance);

    // `currentIndex` is a plain field, 0 for male and 1 for female, so assigning it saves nothing.
    // SaveData has to follow, as in SelectCharacterPanel::keepChoice.
    registerType<GenderManager>("GenderManager")
        .field("currentIndex", &GenderManager::currentIndex)
        .method("LoadSave", &GenderManager::LoadSave)
        .method("SaveData", &GenderManager::SaveData);
    publishManager("GenderManager", &GenderManager::instance);

    // The panels look the managers up through their `instance` when they run, not during
    // registration, so no manager object has to exist at this point.
    registerPanels();
}

}  // namespace qv::app::state
