// Changing scene behind the loading screen: the slider holds at the read point until the new
// scene is let in, one load runs at a time, a scene that does not load takes the screen down
// and leaves the user where he was, and a change asked for from a persistent object completes.
// Also the start scene's Priority: managers in list order, then the main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/shell/GameSceneManager.h"
#include "app/shell/Priority.h"
#include "engine/ui/button.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {
namespace {

using app::GameSceneManager;

class SceneLoadingTest : public ShellTest {
protected:
    SceneLoadingTest() {
        startManagers();
        scenes = spawn<GameSceneManager>("GameSceneManager");
        int buildIndex = 10;
        for (const char* name : {"First", "Second", "Third"})
            world.scenes().addScene(name, buildIndex++, [name](Scene& into, std::string&) {
                into.addRoot(std::make_unique<GameObject>(std::string(name) + "Root"));
                return true;
            });
        world.scenes().addScene("Broken", 20, [](Scene&, std::string& error) {
            error = "the test scene is broken";
            return false;
        });
        world.scenes().LoadScene("First");
    }

    // Frames until the load is over (or a limit), and the one after, on which the routine takes
    // the screen down; noting the slider while the old scene stands.
    void runLoad(int limit = 30) {
        const auto frame = [this] {
            const std::string before = activeScene();
            frames(1);
            if (activeScene() == before) sliderBeforeSwitch.push_back(slider->value());
            if (screen->activeSelf()) ++framesScreenShown;
        };
        int i = 0;
        for (; i < limit && loading->IsLoading(); ++i) frame();
        if (i > 0 && i < limit) frame();
    }

    GameSceneManager* scenes = nullptr;
    std::vector<float> sliderBeforeSwitch;
    int framesScreenShown = 0;
};

TEST_F(SceneLoadingTest, SliderHoldsAtTheReadPointThenTheSceneSwitchesAndTheScreenGoesDown) {
    ASSERT_TRUE(scenes->OpenScene("Second"));
    EXPECT_TRUE(screen->activeSelf());
    runLoad();
    EXPECT_FALSE(loading->IsLoading());
    EXPECT_EQ(activeScene(), "Second");
    EXPECT_FALSE(screen->activeSelf());
    ASSERT_FALSE(sliderBeforeSwitch.empty());
    EXPECT_LE(*std::max_element(sliderBeforeSwitch.begin(), sliderBeforeSwitch.end()), 0.9f);
    EXPECT_FLOAT_EQ(sliderBeforeSwitch.back(), 0.9f);
    EXPECT_GE(framesScreenShown, 2);  // up the whole time the old scene was still standing
}

TEST_F(SceneLoadingTest, ARequestWhileALoadRunsIsIgnoredWhenEverItComes) {
    // In the same frame (before the load has begun), and a frame later, with the scene read and
    // held back at the read point.
    for (int wait : {0, 1}) {
        SCOPED_TRACE(wait);
        world.scenes().LoadScene("First");
        ASSERT_TRUE(scenes->OpenScene("Second"));
        frames(wait);
        log::Capture cap;
        EXPECT_FALSE(scenes->OpenScene("Third"));
        EXPECT_TRUE(cap.contains("'Third' was asked for while 'Second' is still loading"));
        runLoad();
        frames(5);
        EXPECT_EQ(activeScene(), "Second");
        EXPECT_FALSE(screen->activeSelf());
        // Once the load is over, the next request is taken.
        EXPECT_TRUE(scenes->OpenScene("Third"));
        runLoad();
        EXPECT_EQ(activeScene(), "Third");
    }
}

// Asks for a scene on its first frame, as the start scene does.
class AsksOnItsFirstFrame : public Component {
public:
    static inline std::string next;
    static inline bool taken = false;
    void onStart() override { taken = GameSceneManager::instance->OpenScene(next); }
};

TEST_F(SceneLoadingTest, ARequestOnTheFirstFrameOfTheSceneJustLoadedIsTaken) {
    world.scenes().addScene("Asking", 30, [](Scene& into, std::string&) {
        into.addRoot(std::make_unique<GameObject>("AskingRoot"))->AddComponent<AsksOnItsFirstFrame>();
        return true;
    });
    AsksOnItsFirstFrame::next = "Third";
    AsksOnItsFirstFrame::taken = false;
    ASSERT_TRUE(scenes->OpenScene("Asking"));
    runLoad();
    EXPECT_TRUE(AsksOnItsFirstFrame::taken);
    runLoad();
    EXPECT_EQ(activeScene(), "Third");
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(SceneLoadingTest, ASceneThatDoesNotLoadTakesTheScreenDownAndLeavesTheUserWhereHeWas) {
    for (const char* name : {"Broken", "Nowhere"}) {
        SCOPED_TRACE(name);
        log::Capture cap;
        ASSERT_TRUE(scenes->OpenScene(name));
        runLoad();
        EXPECT_FALSE(loading->IsLoading());
        EXPECT_FALSE(screen->activeSelf());
        EXPECT_EQ(activeScene(), "First");
        EXPECT_TRUE(cap.containsError("the scene '" + std::string(name) + "' did not load"));
        ASSERT_TRUE(scenes->OpenScene("Second"));
        runLoad();
        EXPECT_EQ(activeScene(), "Second");
        world.scenes().LoadScene("First");
    }
}

TEST_F(SceneLoadingTest, AChangeAskedForFromAPersistentButtonCompletes) {
    GameObject* kept = inactive("KeptButton");
    auto* button = kept->AddComponent<ui::Button>();
    kept->SetActive(true);
    world.DontDestroyOnLoad(kept);
    button->onClick.AddListener([this] { scenes->OpenScene("Second"); });
    ASSERT_TRUE(button->click());
    runLoad();
    EXPECT_EQ(activeScene(), "Second");
    EXPECT_TRUE(Ref<GameObject>(kept));
    EXPECT_FALSE(screen->activeSelf());
}

// Notes the order in which its kind is created.
class CreationProbe : public Component {
public:
    static inline std::vector<std::string> order;
    void onCreate() override { order.push_back(gameObject()->name); }
};

TEST_F(SceneLoadingTest, PriorityCreatesTheManagersInListOrderThenOpensTheMainScene) {
    CreationProbe::order.clear();
    // Siblings in one order, the list in another: the list decides.
    std::vector<GameObject*> managers;
    for (const char* name : {"A", "B", "C"}) {
        managers.push_back(inactive(name));
        managers.back()->AddComponent<CreationProbe>();
    }
    GameObject* start = inactive("Priority");
    auto* priority = start->AddComponent<app::Priority>();
    priority->instanceManager = {Ref<GameObject>(managers[2]), Ref<GameObject>(managers[0]),
                                 Ref<GameObject>(managers[1])};
    start->SetActive(true);
    EXPECT_EQ(CreationProbe::order, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_FALSE(loading->IsLoading());  // not before the first frame
    frames(1);
    EXPECT_TRUE(loading->IsLoading());
    runLoad();
    EXPECT_EQ(activeScene(), app::GameConstant::MainSceneName);
}

// The shipped start scene: every manager the main scene needs is brought up, and each one comes
// after those it reads when it is created or first used.
class StartSceneTest : public ShellTest {};

TEST_F(StartSceneTest, BringsTheManagersUpInAnOrderThatKeepsEachAfterWhatItReads) {
    ASSERT_TRUE(world.scenes().LoadScene("start"));
    auto* priority = world.FindObjectOfType<app::Priority>();
    ASSERT_NE(priority, nullptr);
    std::vector<std::string> order;
    for (const Ref<GameObject>& o : priority->instanceManager) order.push_back(o ? o->name : "(gone)");
    auto at = [&](const std::string& name) {
        auto it = std::find(order.begin(), order.end(), name);
        EXPECT_NE(it, order.end()) << name << " is not brought up";
        return it - order.begin();
    };
    struct Before {
        const char* first;
        const char* then;
        const char* why;
    };
    const Before rules[] = {
        {"SettingDataManeger", "LanguageManager", "the language manager reads the UI language"},
        {"LanguageManager", "LoadingPanel", "the loading screen's label asks for its meaning"},
        {"LanguageManager", "ConfirmationPanel", "the dialog's captions ask for their meanings"},
        {"GuideVoiceReference", "GuideVoiceController", "the registry is up before the player that plays from it"},
    };
    EXPECT_EQ(at("SaveManager"), 0) << "the store comes first: GenderManager reads it on creation";
    for (const Before& r : rules) EXPECT_LT(at(r.first), at(r.then)) << r.why;
    for (const char* name : {"PlayTypeManager", "GameSceneManager", "InstanceManager", "LocalizeManager"}) at(name);
    // Created, published and kept across loads, with the main scene under way behind the screen.
    EXPECT_TRUE(app::SaveManager::instance);
    EXPECT_TRUE(app::LoadingPanel::instance);
    EXPECT_EQ(app::SaveManager::instance->gameObject()->scene(), &world.keptScene());
    frames(1);
    EXPECT_TRUE(app::LoadingPanel::instance->IsLoading());
    for (int i = 0; i < 10 && app::LoadingPanel::instance->IsLoading(); ++i) frames(1);
    EXPECT_EQ(activeScene(), app::GameConstant::MainSceneName);
}

}  // namespace
}  // namespace qv::apptest
