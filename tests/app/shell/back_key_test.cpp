// The main scene's back key acts on the screen as the user saw it when he pressed: one press
// closes one panel, whichever of the components that listen to the key the frame calls first.
// The frame calls them in the order they were first enabled, so each case is run both ways.
#include <gtest/gtest.h>

#include <string>

#include "app/common/UIMainMenueReferene.h"
#include "app/shell/MainSceneManager.h"
#include "app/shell/dialogs/SelectPanels.h"
#include "engine/input/input.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {
namespace {

using app::UIMainMenueReferene;

// Stands in for the panels with a back key of their own (the character choice, the guide
// clip panel): closes its object on the press.
class ClosesOnBack : public Component {
public:
    void onUpdate() override {
        if (Input::GetKeyDown(Key::Escape)) gameObject()->SetActive(false);
    }
};

class BackKeyTest : public ShellTest {
protected:
    BackKeyTest() {
        startManagers();
        prefs::global().setInt(app::GameConstant::GameLunched, 3);
        GameObject* r = inactive("Registry");
        registry = r->AddComponent<UIMainMenueReferene>();
        for (auto [slot, name] : {std::pair{&UIMainMenueReferene::LanguagePanel, "LanguagePanel"},
                                  {&UIMainMenueReferene::SelectCharacterPanel, "SelectCharacterPanel"},
                                  {&UIMainMenueReferene::MainMenuePanel, "MainMenuePanel"},
                                  {&UIMainMenueReferene::SettingPanel, "SettingPanel"},
                                  {&UIMainMenueReferene::ProfilePanel, "ProfilePanel"},
                                  {&UIMainMenueReferene::MessageExitPanel, "MessageExitPanel"},
                                  {&UIMainMenueReferene::GuideUserPanel, "GuideUserPanel"}})
            registry->*slot = Ref<GameObject>(inactive(name));
        registry->MainMenuePanel->SetActive(true);
        r->SetActive(true);
        // The profile, with its two layouts.
        GameObject* profile = registry->ProfilePanel.get();
        auto* layouts = profile->AddComponent<app::SelectPanels>();
        layouts->ArPanel = Ref<GameObject>(inactive("ArPanel", profile));
        layouts->EnPanel = Ref<GameObject>(inactive("EnPanel", profile));
        registry->GuideUserPanel->AddComponent<ClosesOnBack>();
    }

    // Brings the listeners to life in the order asked for, one frame apart, so that the frame
    // calls them in that order.
    void open(bool managerFirst, GameObject* last) {
        GameObject* manager = inactive("MainSceneManager");
        manager->AddComponent<app::MainSceneManager>();
        GameObject* first = managerFirst ? manager : registry->ProfilePanel.get();
        GameObject* second = managerFirst ? registry->ProfilePanel.get() : manager;
        first->SetActive(true);
        frames(1);
        second->SetActive(true);
        frames(1);
        if (last) {
            last->SetActive(true);
            frames(1);
        }
    }

    bool shown(const Ref<GameObject>& o) const { return o->activeSelf(); }

    UIMainMenueReferene* registry = nullptr;
};

TEST_F(BackKeyTest, ThePressThatClosesTheLastPanelDoesNotAlsoAskToLeave) {
    for (bool managerFirst : {true, false}) {
        SCOPED_TRACE(managerFirst ? "manager first" : "panel first");
        open(managerFirst, nullptr);
        ASSERT_TRUE(h.key("Escape"));
        EXPECT_FALSE(shown(registry->ProfilePanel));
        EXPECT_FALSE(shown(registry->MessageExitPanel));
        ASSERT_TRUE(h.key("Escape"));
        EXPECT_TRUE(shown(registry->MessageExitPanel));
        world.DestroyImmediate(world.findByPath("/MainSceneManager"));
        registry->MessageExitPanel->SetActive(false);
    }
}

TEST_F(BackKeyTest, ThePressThatClosesAProfileSubPanelLeavesTheProfileOpen) {
    for (bool closerFirst : {true, false}) {
        SCOPED_TRACE(closerFirst ? "sub-panel first" : "profile first");
        GameObject* sub = registry->GuideUserPanel.get();
        if (closerFirst) {
            // The sub-panel's listener was enabled before the profile's.
            sub->SetActive(true);
            frames(1);
        }
        open(true, sub);
        ASSERT_TRUE(h.key("Escape"));
        EXPECT_FALSE(shown(registry->GuideUserPanel));
        EXPECT_TRUE(shown(registry->ProfilePanel));
        EXPECT_FALSE(shown(registry->MessageExitPanel));
        world.DestroyImmediate(world.findByPath("/MainSceneManager"));
        registry->ProfilePanel->SetActive(false);
    }
}

}  // namespace
}  // namespace qv::apptest
