// Trigger callbacks through the scene: both objects hear enter, stay and leave with the other's
// collider, and a volume that goes while inhabited says leave once.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/scene/physics/physics_fixture.h"

using namespace qv;
using qv::test::Journal;

namespace {

constexpr float kStep = 0.02f;

struct Visit {
    Journal j;  // outlives the world, whose teardown still writes to it
    std::unique_ptr<World> w = std::make_unique<World>();
    GameObject* volume;
    GameObject* pilgrim;

    // `listenerFirst`: the volume's listener comes before its collider on the object, so that it
    // is switched off before the collider when the volume is deactivated.
    explicit Visit(bool listenerFirst = false) {
        if (listenerFirst) {
            volume = w->createObject("Volume", nullptr, false);
            volume->transform().localPosition = {0, 1, 0};
            test::addTriggerLog(volume, j, "V");
            auto* c = volume->AddComponent<BoxCollider>();
            c->size = {2, 2, 2};
            c->isTrigger = true;
            volume->SetActive(true);
        } else {
            volume = test::box(*w, "Volume", {0, 1, 0}, {2, 2, 2}, true);
            test::addTriggerLog(volume, j, "V");
        }
        volume->tag = "Counter1";
        pilgrim = test::walkerAt(*w, "Pilgrim", {5, 0, 0});
        pilgrim->tag = "Player";
        test::addTriggerLog(pilgrim, j, "P");
        pilgrim->SetActive(true);
    }
    std::string step() {
        j.lines.clear();
        w->frame(kStep);
        return j.joined();
    }
};

TEST(TriggerCallbacks, BothObjectsHearEnterStayAndLeaveWithTheOtherCollider) {
    Visit v;
    EXPECT_EQ(v.step(), "");
    v.pilgrim->transform().localPosition = {0.5f, 0, 0};
    EXPECT_EQ(v.step(), "V:enter Pilgrim/Player P:enter Volume/Counter1 V:stay Pilgrim/Player P:stay Volume/Counter1");
    EXPECT_EQ(v.step(), "V:stay Pilgrim/Player P:stay Volume/Counter1");
    // A long frame: one stay per step.
    v.j.lines.clear();
    v.w->frame(3 * kStep);
    EXPECT_EQ(v.j.lines.size(), 6u) << v.j.joined();
    v.pilgrim->transform().localPosition = {5, 0, 0};
    EXPECT_EQ(v.step(), "V:leave Pilgrim/Player P:leave Volume/Counter1");
    EXPECT_EQ(v.step(), "");
}

TEST(TriggerCallbacks, AVolumeOrVisitorThatGoesWhileInsideLeavesOnce) {
    struct Case {
        const char* what;
        bool listenerFirst;
        std::function<void(Visit&)> act;
    };
    const Case cases[] = {
        {"volume deactivated", false, [](Visit& v) { v.volume->SetActive(false); }},
        {"volume deactivated, listener switched off first", true, [](Visit& v) { v.volume->SetActive(false); }},
        {"volume's collider disabled", false, [](Visit& v) { v.volume->GetComponent<Collider>()->setEnabled(false); }},
        {"volume destroyed", false, [](Visit& v) { v.w->DestroyImmediate(v.volume); }},
        {"volume destroyed, listener first", true, [](Visit& v) { v.w->DestroyImmediate(v.volume); }},
        {"pilgrim deactivated", false, [](Visit& v) { v.pilgrim->SetActive(false); }},
    };
    for (const Case& c : cases) {
        Visit v(c.listenerFirst);
        v.pilgrim->transform().localPosition = {0, 0, 0};
        v.step();
        v.j.lines.clear();
        c.act(v);
        // Heard by both sides in the moment it goes, while both can still be read.
        EXPECT_EQ(v.j.joined(), "V:leave Pilgrim/Player P:leave Volume/Counter1") << c.what;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(v.step(), "") << c.what << ": nothing after it";
    }
}

TEST(TriggerCallbacks, AVolumeDestroyedAtTheEndOfTheFrameLeavesThenAndComesBackAsNew) {
    Visit v;
    v.pilgrim->transform().localPosition = {0, 0, 0};
    v.step();
    v.w->Destroy(v.volume);
    EXPECT_EQ(v.step(), "V:stay Pilgrim/Player P:stay Volume/Counter1 V:leave Pilgrim/Player P:leave Volume/Counter1");
    EXPECT_EQ(v.step(), "");

    // A new volume where the old one stood is entered afresh.
    GameObject* again = test::box(*v.w, "Again", {0, 1, 0}, {2, 2, 2}, true);
    test::addTriggerLog(again, v.j, "A");
    EXPECT_EQ(v.step(), "A:enter Pilgrim/Player P:enter Again/Untagged A:stay Pilgrim/Player P:stay Again/Untagged");
}

}  // namespace
