// The main scene's panels built in code for the state panel tests: the start scene's managers
// (store access, settings, a language manager with the reset question and the switchers' names
// in its word database, the confirmation dialog), the character manager, and the registry of the main scene with one
// empty object per panel slot, the main menu showing. Controls are made with small helpers, and
// the tests click, type and press keys through the scenario harness as a user would.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/UIMainMenueReferene.h"
#include "app/localisation/LanguageManager.h"
#include "app/shell/dialogs/ConfirmationPanel.h"
#include "app/shell/dialogs/SelectPanels.h"
#include "app/state/GenderManager.h"
#include "app/state/SaveManager.h"
#include "app/state/SettingDataManeger.h"
#include "app/state/panels/ProfilePanel.h"
#include "app/state/panels/SwitcherElement.h"
#include "engine/scenario/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {

inline const std::string kResetQuestion = "Start your Umrah over?";

class MainSceneTest : public AppWorldTest {
protected:
    using Languages = app::Languages;

    MainSceneTest() {
        save = spawn<app::SaveManager>("Save");
        settings = spawn<app::SettingDataManeger>("Settings");
        makeLanguageManager();
        makeDialog();
        gender = spawn<app::GenderManager>("Gender");
        makeRegistry();
        frames(1);  // the settings load, the dialog binds its buttons
    }

    // A child object carrying one component of type T (active unless said otherwise).
    template <class T>
    Ref<T> child(GameObject* parent, const std::string& name, bool active = true) {
        GameObject* o = world.createObject(name, &parent->transform(), active);
        return Ref<T>(o->AddComponent<T>());
    }

    // Next and Previous buttons and a label under `parent`/`name`.
    Ref<app::SwitcherElement> switcher(GameObject* parent, const std::string& name, std::vector<std::string> names) {
        Ref<app::SwitcherElement> s = child<app::SwitcherElement>(parent, name);
        s->NextButton = child<ui::Button>(s->gameObject(), "Next");
        s->PreviousButton = child<ui::Button>(s->gameObject(), "Previous");
        s->text = child<ui::Text>(s->gameObject(), "Label");
        s->switcherNmaes = std::move(names);
        return s;
    }

    // The profile panel on its slot's object, with every control it binds and the layout
    // switch it flips; it shows when the test opens the slot.
    struct ProfileSlot {
        GameObject* root;
        app::ProfilePanel* panel;
        app::SelectPanels* layouts;
    };
    ProfileSlot makeProfilePanel() {
        GameObject* root = slot(&app::UIMainMenueReferene::ProfilePanel);
        auto* panel = root->AddComponent<app::ProfilePanel>();
        auto* layouts = root->AddComponent<app::SelectPanels>();
        layouts->ArPanel = Ref<GameObject>(world.createObject("Ar", &root->transform()));
        layouts->EnPanel = Ref<GameObject>(world.createObject("En", &root->transform()));
        for (auto [button, name] : {std::pair{&app::ProfilePanel::backButton, "backButton"},
                                    {&app::ProfilePanel::changeGenderButton, "changeGenderButton"},
                                    {&app::ProfilePanel::guideLanguageButton, "guideLanguageButton"},
                                    {&app::ProfilePanel::arabicUserVoiceButton, "arabicUserVoiceButton"},
                                    {&app::ProfilePanel::guideRecordButton, "guideRecordButton"},
                                    {&app::ProfilePanel::JourneyRecordButton, "JourneyRecordButton"},
                                    {&app::ProfilePanel::changeLanguageButton, "changeLanguageButton"},
                                    {&app::ProfilePanel::restButton, "restButton"}})
            panel->*button = child<ui::Button>(root, name);
        panel->points = child<ui::Text>(root, "points");
        panel->nameInputField = child<ui::InputField>(root, "name");
        panel->appLanguageSwitcher =
            switcher(root, "app",
                     {"LanguageArabic_Text", "LanguageEnglish_Text", "LanguageIndonesian_Text", "LanguageUrdu_Text"});
        panel->guideLanguageeSwitcher = switcher(root, "guide", {"Off_Text", "On_Text"});
        panel->subtittleLanguageSwitcher = switcher(root, "subtitle", {"Off_Text", "On_Text"});
        return {root, panel, layouts};
    }

    GameObject* slot(Ref<GameObject> app::UIMainMenueReferene::*panel) { return (registry->*panel).get(); }
    bool showing(Ref<GameObject> app::UIMainMenueReferene::*panel) { return slot(panel)->activeSelf(); }

    bool dialogShown() const { return dialog->childPanel->activeSelf(); }
    std::string dialogMessage() const { return dialog->msgText->text(); }
    // The user answers once the dialog is on the screen, a frame after it was asked for.
    testing::AssertionResult answer(bool yes) {
        scenario::Result r = h.frames(1);
        if (r) r = h.click(yes ? "/Dialog/Box/Yes" : "/Dialog/Box/No");
        return r ? testing::AssertionSuccess() : testing::AssertionFailure() << r.message;
    }

    app::SaveManager* save = nullptr;
    app::SettingDataManeger* settings = nullptr;
    app::GenderManager* gender = nullptr;
    app::ConfirmationPanel* dialog = nullptr;
    app::UIMainMenueReferene* registry = nullptr;
    scenario::Harness h{world};

private:
    void makeLanguageManager() {
        GameObject* o = inactive("Languages");
        auto* manager = o->AddComponent<app::AutoLocalization::LanguageManager>();
        auto db = std::make_shared<app::LanguageTranslator::LanguageDatabase>();
        db->database = {{"ConfirmationReset_Text", {{Languages::Arabic, kResetQuestion}}},
                        {"Yes_Text", {{Languages::Arabic, "Yes"}}},
                        {"No_Text", {{Languages::Arabic, "No"}}},
                        {"Off_Text",
                         {{Languages::Arabic, "إيقاف"},
                          {Languages::English, "Off"},
                          {Languages::Indonesian, "Nonaktif"},
                          {Languages::Urdu, "بند"}}},
                        {"On_Text",
                         {{Languages::Arabic, "تشغيل"},
                          {Languages::English, "On"},
                          {Languages::Indonesian, "Aktif"},
                          {Languages::Urdu, "چالو"}}},
                        {"LanguageEnglish_Text", {{Languages::English, "English"}}}};
        manager->database = db;
        o->SetActive(true);
    }

    void makeDialog() {
        GameObject* root = inactive("Dialog");
        dialog = root->AddComponent<app::ConfirmationPanel>();
        GameObject* box = world.createObject("Box", &root->transform(), false);
        dialog->yesButton = child<ui::Button>(box, "Yes");
        dialog->noButton = child<ui::Button>(box, "No");
        dialog->msgText = child<ui::Text>(box, "Message");
        dialog->yesText = child<ui::Text>(box, "YesCaption");
        dialog->noText = child<ui::Text>(box, "NoCaption");
        root->SetActive(true);
    }

    void makeRegistry() {
        GameObject* o = inactive("Registry");
        registry = o->AddComponent<app::UIMainMenueReferene>();
        using U = app::UIMainMenueReferene;
        const std::pair<Ref<GameObject> U::*, const char*> panels[] = {
            {&U::LanguagePanel, "LanguagePanel"},
            {&U::SelectCharacterPanel, "SelectCharacterPanel"},
            {&U::MainMenuePanel, "MainMenuePanel"},
            {&U::SettingPanel, "SettingPanel"},
            {&U::ProfilePanel, "ProfilePanel"},
            {&U::MessageExitPanel, "MessageExitPanel"},
            {&U::MessageResetPanel, "MessageResetPanel"},
            {&U::GuideLanguagePanel, "GuideLanguagePanel"},
            {&U::ArabicUserVoice, "ArabicUserVoice"},
            {&U::GuideUserPanel, "GuideUserPanel"},
            {&U::JournyRecoredPanel, "JournyRecoredPanel"},
        };
        for (const auto& [member, name] : panels) {
            const bool isMenu = member == &U::MainMenuePanel;
            registry->*member = Ref<GameObject>(world.createObject(name, nullptr, isMenu));
        }
        o->SetActive(true);
    }
};

}  // namespace qv::apptest
