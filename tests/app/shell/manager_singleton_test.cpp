// The manager-singleton flavours: scene-local (last created wins), persistent (the first copy
// stays published across scene loads and a later copy's object is destroyed at once), and
// Singleton<T> with its lazy lookup and its two log lines. Also the scenario name of a
// published instance.
#include <gtest/gtest.h>

#include "app/common/InstanceManager.h"
#include "app/common/Singleton.h"
#include "app/state/GenderManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/scenario/harness.h"
#include "engine/scene/scene_manager.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {

// Outside an anonymous namespace, so that its full name in the log line is predictable.
class Probe : public app::Singleton<Probe> {};

namespace {

using app::SettingDataManeger;

// Asks for the probe on creation, before a probe later on the same object has been created.
class EarlyAsker : public Component {
public:
    Probe* found = nullptr;
    void onCreate() override { found = Probe::instance(); }
};

class ManagerSingletonTest : public AppWorldTest {
protected:
    // A scene whose one root carries a settings manager and a character manager, as the main
    // scene's copy would.
    void addManagerScene(const std::string& name, int index) {
        world.scenes().addScene(name, index, [](Scene& into, std::string&) {
            auto root = std::make_unique<GameObject>("Managers");
            root->AddComponent<SettingDataManeger>();
            root->AddComponent<app::GenderManager>();
            into.addRoot(std::move(root));
            return true;
        });
    }
};

TEST_F(ManagerSingletonTest, SceneLocalManagerLastCreatedWinsAndReadsEmptyOnceDestroyed) {
    auto* first = spawn<app::GenderManager>("First");
    auto* second = spawn<app::GenderManager>("Second");
    EXPECT_EQ(app::GenderManager::instance.get(), second);
    world.DestroyImmediate(second->gameObject());
    EXPECT_FALSE(app::GenderManager::instance);  // not handed back to the first
    EXPECT_NE(first, nullptr);
}

TEST_F(ManagerSingletonTest, PersistentManagerKeepsItsStateWhenTheMainSceneIsLoadedAgain) {
    addManagerScene("MainScne", 1);
    world.scenes().addScene("Makka", 2, [](Scene&, std::string&) { return true; });
    ASSERT_TRUE(world.scenes().LoadScene("MainScne"));
    SettingDataManeger* first = SettingDataManeger::instance.get();
    ASSERT_NE(first, nullptr);
    frames(1);
    first->settingData.guideVoice = 0;  // changed in memory, not yet saved

    ASSERT_TRUE(world.scenes().LoadScene("Makka"));
    EXPECT_EQ(SettingDataManeger::instance.get(), first);
    log::Capture cap;
    ASSERT_TRUE(world.scenes().LoadScene("MainScne"));
    // At once: no frame has run, and the copy's whole object (its other manager included) is gone.
    EXPECT_EQ(world.findComponentsByTypeName("SettingDataManeger", false).size(), 1u);
    EXPECT_EQ(world.findComponentsByTypeName("GenderManager", false).size(), 1u);
    EXPECT_EQ(world.findByPath("/Managers"), first->gameObject());
    EXPECT_EQ(SettingDataManeger::instance.get(), first);
    EXPECT_EQ(first->settingData.guideVoice, 0);
    EXPECT_TRUE(cap.lines().empty());  // silently
}

TEST_F(ManagerSingletonTest, SetInstanceOnThePublishedCopyKeepsIt) {
    auto* manager = spawn<app::InstanceManager>("Instance");
    scenario::Harness h(world);
    const scenario::Reading published = h.read("InstanceManager");
    ASSERT_TRUE(published) << published.message;
    EXPECT_EQ(published.value.ref, manager->handle());
    const scenario::Result called = h.call("InstanceManager.SetInstance");
    EXPECT_TRUE(called) << called.message;
    EXPECT_EQ(app::InstanceManager::instance.get(), manager);
    EXPECT_TRUE(app::InstanceManager::instance);
}

TEST_F(ManagerSingletonTest, SingletonLookupWithoutAnyCopyLogsAndYieldsNothing) {
    log::Capture cap;
    EXPECT_EQ(Probe::instance(), nullptr);
    EXPECT_FALSE(Probe::HasInstance());
    EXPECT_TRUE(cap.contains("<color=green> The Object  qv::apptest::Probe Not Created as Singleton </color>"));
    EXPECT_FALSE(cap.containsError("Probe"));  // plain level
}

TEST_F(ManagerSingletonTest, SingletonSecondCopyLogsAndIsDestroyedAtTheEndOfTheFrame) {
    Probe* first = spawn<Probe>("First");
    EXPECT_EQ(first->InstanceID, std::to_string(first->instanceId()));
    EXPECT_TRUE(Probe::HasInstance());
    EXPECT_EQ(first->gameObject()->scene(), &world.keptScene());

    log::Capture cap;
    Probe* second = spawn<Probe>("Second");
    const std::string line = "[Singelton]Destroying: Second New InstanceID :" + std::to_string(second->instanceId()) +
                             " Old :" + std::to_string(first->instanceId());
    EXPECT_TRUE(cap.containsError(line));
    Ref<GameObject> doomed(second->gameObject());
    EXPECT_TRUE(doomed);  // still there until the frame ends
    frames(1);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(Probe::instance(), first);
}

TEST_F(ManagerSingletonTest, SingletonFoundByALookupBeforeItsCreationIsNotDestroyedAsACopy) {
    log::Capture cap;
    GameObject* o = inactive("Both");
    auto* asker = o->AddComponent<EarlyAsker>();
    Probe* probe = o->AddComponent<Probe>();
    o->SetActive(true);
    EXPECT_EQ(asker->found, probe);
    frames(1);
    EXPECT_TRUE(Ref<Probe>(probe));
    EXPECT_EQ(probe->InstanceID, std::to_string(probe->instanceId()));
    EXPECT_FALSE(cap.containsError("[Singelton]"));
}

}  // namespace
}  // namespace qv::apptest
