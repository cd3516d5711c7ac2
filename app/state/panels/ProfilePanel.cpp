// ProfilePanel: name and points against the store, the switchers against the settings, and the
// reset behind the confirmation dialog.
#include "app/state/panels/ProfilePanel.h"

#include <string>
#include <utility>

#include "app/common/BindButton.h"
#include "app/common/GameConstant.h"
#include "app/localisation/LocalisedDigits.h"
#include "app/localisation/RightToLeftShaping.h"
#include "app/shell/dialogs/SelectPanels.h"
#include "app/state/SaveManager.h"
#include "app/state/SettingDataManeger.h"
#include "app/state/panels/MainPanels.h"
#include "app/state/panels/ResetQuestion.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"

namespace qv::app {
namespace {

// The listener keeps a Ref and asks it for the panel at each event, so a step taken after the
// panel is gone does nothing. An empty slot is logged and skipped, which leaves the other
// switchers working.
template <class Handler>
void onSwitch(ProfilePanel* panel, const Ref<SwitcherElement>& switcher, const char* slot, Handler handler) {
    if (!switcher) {
        log::error("ProfilePanel on " + panel->gameObject()->path() + ": the slot " + slot + " is empty");
        return;
    }
    Ref<ProfilePanel> self(panel);
    switcher->SwitchEvent.AddListener([self, handler] {
        if (ProfilePanel* p = self.get()) (p->*handler)();
    });
}

// Hands out a pointer into the manager's own record, so what a caller writes through it is the
// live setting. On null the error is already logged, with `what` naming the consequence, and
// callers just skip their work.
SettingData* settings(const char* what) {
    if (SettingDataManeger::instance) return &SettingDataManeger::instance->settingData;
    log::error(std::string("ProfilePanel: no SettingDataManeger; ") + what);
    return nullptr;
}

}  // namespace

// The listeners are added here and not in onEnable, because nothing in this class removes them and
// they would pile up with every opening.
void ProfilePanel::onStart() {
    Addlistener();
    InitPointText();
    InitName();
}

void ProfilePanel::Addlistener() {
    using P = ProfilePanel;
    bindButton(this, backButton, "backButton", &P::BackButtonClick);
    bindButton(this, changeGenderButton, "changeGenderButton", &P::ChangeGenderButtonClick);
    bindButton(this, arabicUserVoiceButton, "arabicUserVoiceButton", &P::ArabicUserVoiceButtonClick);
    bindButton(this, JourneyRecordButton, "JourneyRecordButton", &P::JourneyRecordButtonClick);
    bindButton(this, guideRecordButton, "guideRecordButton", &P::GuideRecorButtonClick);
    bindButton(this, restButton, "restButton", &P::ResetButtonClick);
    // Scene data cannot bind a button to a handler, so these two are bound here with the rest:
    // otherwise they would be buttons that do nothing.
    bindButton(this, guideLanguageButton, "guideLanguageButton", &P::GuideLanguageButtonClick);
    bindButton(this, changeLanguageButton, "changeLanguageButton", &P::ChangeLanguageButtonClick);
    if (nameInputField) {
        Ref<ProfilePanel> self(this);
        // The text passed by the event is ignored: OnEndEditNameText reads the field itself, which
        // lets it be called by name without arguments too.
        nameInputField->onEndEdit.AddListener([self](const std::string&) {
            if (self) self->OnEndEditNameText();
        });
    } else {
        log::error("ProfilePanel on " + gameObject()->path() + ": the slot nameInputField is empty");
    }
    onSwitch(this, appLanguageSwitcher, "appLanguageSwitcher", &P::OnSwitchLangyageApp);
    onSwitch(this, guideLanguageeSwitcher, "guideLanguageeSwitcher", &P::OnSwitchGuideLangyage);
    onSwitch(this, subtittleLanguageSwitcher, "subtittleLanguageSwitcher", &P::OnSwitchSubtittleLangyage);
}

void ProfilePanel::onEnable() {
    // Assigning `index` and calling SetIndex only redraws the label. SwitchEvent is not raised, so
    // opening the panel writes nothing back to the settings.
    if (const SettingData* s = settings("the switchers keep their positions")) {
        const std::pair<const Ref<SwitcherElement>*, int> positions[] = {
            {&appLanguageSwitcher, s->language},
            {&guideLanguageeSwitcher, s->guideVoice},
            {&subtittleLanguageSwitcher, s->instrection},
        };
        // A value outside the names still lands in `index`, while SetIndex logs it and leaves the
        // label alone. With two names and a stored 5, the next button then gives (5 + 1) % 2 = 0
        // and the previous button gives 1.
        for (const auto& [switcher, value] : positions) {
            if (!*switcher) continue;  // reported when the events are bound
            (*switcher)->index = value;
            (*switcher)->SetIndex();
        }
    }
    // Read again at each opening because the points can change while the panel is closed: the
    // character panel's reset closes and reopens this panel for that purpose.
    InitPointText();
    // The stored name is shown at every opening, so that the field never keeps what an earlier
    // opening left in it.
    InitName();
    Ref<ProfilePanel> self(this);
    // Connected only while the panel is enabled. The test of `points` keeps an empty slot from
    // being logged again at every language change.
    languageChanged_ = SettingDataManeger::OnChangeLanguage.connect([self] {
        if (self && self->points) self->InitPointText();
    });
}

void ProfilePanel::onDisable() {
    // The event belongs to the class and not to a manager instance, so disconnecting needs no
    // manager. Clearing the handle makes a repeated onDisable harmless.
    if (languageChanged_) SettingDataManeger::OnChangeLanguage.disconnect(languageChanged_);
    languageChanged_ = Connection();
}

void ProfilePanel::InitPointText() {
    if (!points) return log::error("ProfilePanel on " + gameObject()->path() + ": the slot points is empty");
    points->setText(localisedDigits(std::to_string(prefs::global().getInt(GameConstant::KeyQuizPoints, 0))));
}

void ProfilePanel::InitName() {
    showName(prefs::global().getString(GameConstant::keyName, ""));
}

// Expects the raw name, never an already shaped one. Every text this class puts in the field must
// pass through here, since OnEndEditNameText compares against shownName_ to tell an edit from an
// untouched field.
void ProfilePanel::showName(const std::string& raw) {
    shownName_ = shapeDroppingDiacritics(raw);
    if (!nameInputField)
        return log::error("ProfilePanel on " + gameObject()->path() + ": the slot nameInputField is empty");
    nameInputField->setText(shownName_);
}

void ProfilePanel::OnEndEditNameText() {
    if (!nameInputField) return;
    const std::string typed = nameInputField->text();
    // Leaving the field without typing hands back the shaped name it was showing; storing that
    // would keep what shaping made of it (harakat dropped, digits replaced) instead of the name.
    if (typed == shownName_) return;
    // The raw text is stored before the shaped form is shown. Clearing a name counts as an edit:
    // "" differs from the old shown name, so the empty string is stored.
    prefs::global().setString(GameConstant::keyName, typed);
    showName(typed);
}

void ProfilePanel::OnSwitchLangyageApp() {
    if (!SettingDataManeger::instance)
        return log::error("ProfilePanel: no SettingDataManeger; the UI language stays as it is");
    // The switcher's position is the language number, so position 2 selects language 2. The
    // language is set before the layout switch, so that Switch() runs with the new choice in
    // place.
    SettingDataManeger::instance->Language(appLanguageSwitcher->index);
    if (SelectPanels* layouts = GetComponentInParent<SelectPanels>())
        layouts->Switch();
    else
        log::error("ProfilePanel on " + gameObject()->path() + ": no SelectPanels on it or its parents");
}

// SettingPanel reads this same field when it opens: position 1 appears there as on, any other
// position as off.
void ProfilePanel::OnSwitchGuideLangyage() {
    if (SettingData* s = settings("the guide voice setting stays as it is"))
        s->guideVoice = guideLanguageeSwitcher->index;
}

void ProfilePanel::OnSwitchSubtittleLangyage() {
    if (SettingData* s = settings("the instruction text setting stays as it is"))
        s->instrection = subtittleLanguageSwitcher->index;
}

void ProfilePanel::BackButtonClick() {
    setMainPanel(main_panels::MainMenue, true, *this);
    setMainPanel(main_panels::Profile, false, *this);
}

// Hides the main menu as well as the profile; SelectCharacterPanel::backToProfile shows both again
// on the way out.
void ProfilePanel::ChangeGenderButtonClick() {
    setMainPanel(main_panels::Profile, false, *this);
    setMainPanel(main_panels::MainMenue, false, *this);
    setMainPanel(main_panels::SelectCharacter, true, *this);
}

// Like the other openers below, this leaves the profile active beneath the panel it opens.
void ProfilePanel::GuideLanguageButtonClick() {
    setMainPanel(main_panels::GuideLanguage, true, *this);
}
void ProfilePanel::ArabicUserVoiceButtonClick() {
    setMainPanel(main_panels::ArabicUserVoice, true, *this);
}
void ProfilePanel::GuideRecorButtonClick() {
    setMainPanel(main_panels::GuideUser, true, *this);
}
void ProfilePanel::JourneyRecordButtonClick() {
    setMainPanel(main_panels::JournyRecored, true, *this);
}
void ProfilePanel::ChangeLanguageButtonClick() {
    setMainPanel(main_panels::Language, true, *this);
}

// Returns before the question is answered, so nothing placed after this call may assume a reset.
// With no dialog the question is dropped and the progress stays.
void ProfilePanel::ResetButtonClick() {
    askResetConfirmation(this, &ProfilePanel::YesButton, &ProfilePanel::NoButton);
}

void ProfilePanel::YesButton() {
    // Leaving early keeps the points and the name on screen in step with a store that was not
    // reset.
    if (!SaveManager::instance) return log::error("ProfilePanel: no SaveManager; the progress is not reset");
    SaveManager::instance->ResetDataUmra();
    if (points) points->setText(localisedDigits("0"));
    // The name was deleted with the rest: the field shows it empty, not a stray "0".
    showName("");
}

// Declining needs no work because nothing changes before the answer, but askResetConfirmation
// takes a handler for each answer.
void ProfilePanel::NoButton() {}

}  // namespace qv::app
