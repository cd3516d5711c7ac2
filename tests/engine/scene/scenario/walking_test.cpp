// The harness's walks in a small world: a floor, a block named "Kaaba" with its "BlackStone",
// and one walker; what each walk does, and what it says when it cannot.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "engine/scenario/harness.h"
#include "engine/scene/camera.h"
#include "engine/scene/physics/character_walker.h"
#include "tests/engine/scene/physics/physics_fixture.h"

using namespace qv;
using namespace qv::scenario;

namespace {

// Runs the harness's walks in a physics world built afresh for each test or table row, then checks
// where the walker stands or which message a failed walk returns. The constructor lays out floor,
// block, view and walker, and the harness drives the walker through the input axes. Those axes are
// static state, so they are reset both when the world is built and when it goes. The world is
// declared before the harness, which is constructed from it.
struct Ground {
    World w;
    Harness h{w};
    GameObject* kaaba;
    GameObject* pilgrim;
    GameObject* camera;

    Ground() {
        Input::reset();
        // One metre thick and centred at -0.5, so the floor's top is y = 0, the height walkers
        // start from and the block's underside (5 - 10 / 2).
        test::box(w, "Floor", {0, -0.5f, 0}, {200, 1, 200});
        kaaba = test::box(w, "Kaaba", {0, 5, 0}, {10, 10, 10});
        GameObject* stone = w.createObject("BlackStone", &kaaba->transform());
        stone->transform().localPosition = {5, -3.5f, -5};
        camera = w.createObject("View");
        camera->AddComponent<Camera>();
        // Comes after the view, because addWalker hands the camera pointer to the walker.
        pilgrim = addWalker("Pilgrim", {0, 0, 30});
    }
    ~Ground() { Input::reset(); }

    GameObject* addWalker(const std::string& name, Vec3 at) {
        GameObject* o = test::walkerAt(w, name, at);
        o->AddComponent<CharacterWalker>()->view = camera;
        o->SetActive(true);
        return o;
    }
};

TEST(Walks, AWalkToEndsWithinHalfAMetreAndLetsGoOfTheAxes) {
    Ground g;
    ASSERT_TRUE(g.h.walkTo(8, 20, 30));
    const Vec3 p = g.pilgrim->transform().position();
    // Height is zeroed out: arrival is judged on x and z alone.
    EXPECT_LE(glm::length(Vec3(p.x - 8, 0, p.z - 20)), kArrivedWithin);
    g.w.frame(1 / 60.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST(Walks, AWalkThatCannotBeDoneSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(Ground&)> arrange;
        std::function<Result(Harness&)> walk;
        const char* says;
    };
    const Case cases[] = {
        {"into the block", [](Ground&) {}, [](Harness& h) { return h.walkTo(0, 0, 20); },
         "/Pilgrim is at (0.00, 0.02, 5.32), 5.32 m from (0.00, 0.00), after 20 s of game time"},
        {"with its view off", [](Ground& t) { t.camera->SetActive(false); },
         [](Harness& h) { return h.walkTo(0, 20, 2); },
         "10.00 m from (0.00, 20.00), after 2 s of game time; it cannot walk: its view /View is not active"},
        {"with no walker", [](Ground& t) { t.pilgrim->SetActive(false); }, [](Harness& h) { return h.walkTo(0, 20); },
         "no walker: no active object carries a CharacterWalker"},
        {"with two walkers",
         [](Ground& t) {
             t.addWalker("Other", {10, 0, 30});
         },
         [](Harness& h) { return h.walkAround(1); }, "more than one walker (/Pilgrim, /Other)"},
        {"round no Kaaba", [](Ground& t) { t.kaaba->SetActive(false); }, [](Harness& h) { return h.walkAround(1); },
         "the scene needs active objects named \"Kaaba\" and \"BlackStone\""},
        {"no laps", [](Ground&) {}, [](Harness& h) { return h.walkAround(0); }, "the number of laps must be above 0"},
        // Refused before a step: the walk would hold the run for years.
        {"for ever", [](Ground&) {}, [](Harness& h) { return h.walkTo(0, 20, 1e12); },
         "the time of a walk must be from 0 to 86400 seconds"},
        {"a million laps", [](Ground&) {}, [](Harness& h) { return h.walkAround(1e6); },
         "the walk of 1000000 laps must be from 0 to 86400 seconds"},
    };
    for (const Case& c : cases) {
        // A fresh world for each row, since arranging switches objects off or adds a second
        // walker, which would spoil the rows after it.
        Ground t;
        c.arrange(t);
        const Result r = c.walk(t.h);
        EXPECT_FALSE(r) << c.what;
        // Only a fragment has to match. In the first row the block's face is at z = 5, so the
        // walker is held at 5.32 and never reaches the centre.
        EXPECT_NE(r.message.find(c.says), std::string::npos) << c.what << ": " << r.message;
    }
}

}  // namespace
