// Programmer mistakes that the engine refuses loudly, each in a child process that must die
// with its message: a reference reached through after its object is gone, a handle the object
// table never gave, the tree changed in the middle of a walk of it, the scene swapped in the
// middle of a frame, a frame inside a frame, and scene, audio and UI calls from a thread other
// than the frame's. The forms that wait for their moment (Destroy, a load through the scene
// manager) are fine at those same points.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "engine/scene/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

using namespace qv;

namespace {

// Runs `f` once, from its frame hook, on the first frame.
class OnUpdate : public Component {
public:
    std::function<void()> f;
    void onUpdate() override {
        if (f) std::exchange(f, nullptr)();
    }
};

void fromAnotherThread(const std::function<void()>& f) {
    std::thread(f).join();
}

class MisuseDeathTest : public ::testing::Test {
protected:
    MisuseDeathTest() {
        object = world.createObject("Object");
        other = world.createObject("Other");
    }

    void duringFrame(std::function<void()> f) {
        world.createObject("Hook")->AddComponent<OnUpdate>()->f = std::move(f);
        world.frame(1 / 60.f);
    }

    void duringWalk(const std::function<void()>& f) {
        world.visitActive([&](GameObject&) {
            f();
            return false;
        });
    }

    World world;
    GameObject* object = nullptr;
    GameObject* other = nullptr;
};

TEST_F(MisuseDeathTest, EachMistakeStopsTheRunWithItsMessage) {
    const struct {
        const char* mistake;
        std::function<void()> commit;
        const char* message;
    } cases[] = {
        {"a reference used after its object was destroyed",
         [&] {
             Ref<GameObject> ref(object);
             world.DestroyImmediate(object);
             ref->SetActive(false);
         },
         "its object was destroyed or never set"},
        {"a reference used that was never set", [] { (*Ref<GameObject>()).name = "x"; }, "destroyed or never set"},
        {"a handle beyond the object table",
         [] {
             Object::resolve(ObjectHandle{1u << 30, 1});
         },
         "never had"},
        {"a handle with a generation its slot has not reached",
         [&] {
             ObjectHandle h = object->handle();
             h.generation += 7;
             Object::resolve(h);
         },
         "has not reached"},
        {"an object made inside a walk of the tree", [&] { duringWalk([&] { world.createObject("New"); }); },
         "added to the scene tree while a walk"},
        {"an object destroyed at once inside a walk", [&] { duringWalk([&] { world.DestroyImmediate(other); }); },
         "DestroyImmediate while a walk"},
        {"an object moved inside a walk",
         [&] { duringWalk([&] { other->transform().SetParent(&object->transform()); }); }, "moved in the scene tree"},
        {"the scene swapped from a frame hook",
         [&] { duringFrame([&] { world.replaceActiveScene(std::make_unique<Scene>("Elsewhere", -1)); }); },
         "middle of a frame"},
        {"a frame run from inside a frame", [&] { duringFrame([&] { world.frame(1 / 60.f); }); }, "inside a frame"},
        {"an object switched off from another thread", [&] { fromAnotherThread([&] { object->SetActive(false); }); },
         "main thread"},
        {"a sound played from another thread",
         [&] {
             auto* source = object->AddComponent<AudioSource>();
             fromAnotherThread([&] { source->Play(); });
         },
         "main thread"},
        {"a button clicked from another thread",
         [&] {
             auto* button = object->AddComponent<ui::Button>();
             fromAnotherThread([&] { button->click(); });
         },
         "main thread"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mistake);
        EXPECT_DEATH(c.commit(), c.message);
    }
}

TEST_F(MisuseDeathTest, TheFormsThatWaitForTheirMomentAreFineThere) {
    // Destroy inside a walk takes effect at the end of the frame.
    Ref<GameObject> ref(other);
    duringWalk([&] { world.Destroy(other); });
    EXPECT_TRUE(ref);
    world.frame(1 / 60.f);
    EXPECT_FALSE(ref);

    // A scene load asked for from a frame hook swaps the scene at the frame's activation point.
    world.scenes().addScene("Elsewhere", 1, [](Scene& into, std::string&) {
        into.addRoot(std::make_unique<GameObject>("ElsewhereRoot"));
        return true;
    });
    duringFrame([&] { EXPECT_TRUE(world.scenes().LoadScene("Elsewhere")); });
    EXPECT_EQ(world.activeScene().name(), "Elsewhere");
}

}  // namespace
