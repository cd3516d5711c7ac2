// The walker: axes as the view sees them, a pilgrim's pace, turning to face the way, standing
// still while its view is off, and never through a wall.
#include "engine/scene/physics/character_walker.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/camera.h"
#include "tests/engine/scene/physics/physics_fixture.h"

using namespace qv;

namespace {

// A floor, a wall whose face is the plane x = 10, a camera looking along +X, and a walker at
// the origin facing +Z.
struct Walk : ::testing::Test {
    World w;
    GameObject* camera;
    GameObject* pilgrim;
    CharacterWalker* walker;
    CharacterController* controller;

    void SetUp() override {
        Input::reset();
        test::box(w, "Floor", {0, -0.5f, 0}, {100, 1, 100});
        test::box(w, "Wall", {10.5f, 2, 0}, {1, 4, 100});
        camera = w.createObject("Camera");
        camera->transform().localPosition = {-4, 2, 0};
        camera->transform().localRotation = glm::angleAxis(glm::radians(90.0f), kUp);
        camera->AddComponent<Camera>();
        pilgrim = test::walkerAt(w, "Pilgrim", {0, 0, 0});
        walker = pilgrim->AddComponent<CharacterWalker>();
        walker->view = camera;
        pilgrim->SetActive(true);
        controller = pilgrim->GetComponent<CharacterController>();
    }
    void TearDown() override { Input::reset(); }

    void hold(float horizontal, float vertical, float seconds) {
        Input::setAxis("Horizontal", horizontal);
        Input::setAxis("Vertical", vertical);
        for (float t = 0; t < seconds; t += 1 / 60.0f) w.frame(1 / 60.0f);
        Input::setAxis("Horizontal", 0);
        Input::setAxis("Vertical", 0);
    }
    Vec3 at() const { return pilgrim->transform().position(); }
};

TEST_F(Walk, AxesWalkAsTheViewSeesAndTheWalkerTurnsToFaceTheWay) {
    // "Vertical" is the view's forward (+X), at a pilgrim's pace; the walker ends up facing it.
    hold(0, 1, 2);
    EXPECT_NEAR(at().x, 2 * walker->walkSpeed, 0.05f);
    EXPECT_NEAR(at().z, 0, 1e-3);
    EXPECT_NEAR(pilgrim->transform().forward().x, 1, 1e-3);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(at().y, 0, controller->skinWidth + 1e-3);
    // "Horizontal" is the view's right: -Z when looking along +X.
    hold(1, 0, 1);
    EXPECT_NEAR(at().z, -walker->walkSpeed, 0.05f);
    EXPECT_NEAR(pilgrim->transform().forward().z, -1, 1e-3);

    // The axes a direction needs, as the view sees them.
    struct Case {
        Vec3 direction;
        Vec2 axes;
    };
    const Case cases[] = {{{1, 0, 0}, {0, 1}}, {{0, 0, -1}, {1, 0}}, {{-1, 5, 0}, {0, -1}}, {{0, 1, 0}, {0, 0}}};
    for (const Case& c : cases) {
        const Vec2 a = walker->axesToward(c.direction);
        EXPECT_NEAR(a.x, c.axes.x, 1e-4);
        EXPECT_NEAR(a.y, c.axes.y, 1e-4);
    }
}

TEST_F(Walk, StandsStillWhileItsViewIsOff) {
    camera->SetActive(false);
    EXPECT_FALSE(walker->canWalk());
    hold(0, 1, 1);
    EXPECT_NEAR(at().x, 0, 1e-4);
    EXPECT_TRUE(controller->isGrounded()) << "still held to the ground";
    camera->SetActive(true);
    hold(0, 1, 0.5f);
    EXPECT_GT(at().x, 0.5f);
}

TEST_F(Walk, SlidesAlongAWallAndNeverPassesIt) {
    // Diagonally at the wall for long enough to have gone far through it.
    hold(-1, 1, 15);
    EXPECT_LT(at().x, 10 - controller->radius + 1e-3);
    EXPECT_GT(at().z, 5) << "it slid along the wall";
    EXPECT_TRUE(controller->isGrounded());
}

}  // namespace
