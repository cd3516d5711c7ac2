// The follow camera: behind the target's facing or on a leash, turned round it by drags, and
// looking at the height it is told above the target's feet.
#include "engine/scene/follow_camera.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/world.h"

using namespace qv;

namespace {

// Where the camera stands round its target after the target turns to face +X and, for a
// while, a drag feeds "Mouse X": the bearing from target to camera, in degrees (0 is -Z, the
// target's first "behind", 90 is -X).
float bearingAfter(bool followFacing, float mouseX) {
    Input::reset();
    World w;
    GameObject* target = w.createObject("Target");
    auto* cam = w.createObject("Camera")->AddComponent<FollowCamera>();
    cam->target = target;
    cam->followFacing = followFacing;
    cam->orbitSpeed = 2;
    w.frame(1 / 60.0f);  // joins the target behind it (at -Z)
    target->transform().localRotation = glm::angleAxis(glm::radians(90.0f), kUp);
    Input::setAxis("Mouse X", mouseX);
    w.frame(1 / 60.0f);  // one frame's drag
    Input::setAxis("Mouse X", 0);
    for (int k = 0; k < 600; ++k) w.frame(1 / 60.0f);
    const Vec3 back = cam->transform().position() - target->transform().position();
    EXPECT_NEAR(glm::length(Vec3(back.x, 0, back.z)), cam->distance, 1e-3);
    EXPECT_NEAR(back.y, cam->height, 1e-3);
    Input::reset();
    return glm::degrees(std::atan2(-back.x, -back.z));
}

TEST(FollowCamera, SwingsBehindTheFacingOrStaysOnItsSideAndTurnsWithDrags) {
    struct Case {
        bool followFacing;
        float mouseX;
        float bearing;
    };
    const Case cases[] = {
        {true, 0, 90},    // behind a target facing +X: at -X
        {false, 0, 0},    // on a leash it stays where it was, at -Z
        {true, 10, 110},  // a drag of 10 units at 2 degrees each, kept from the facing
        {false, -10, -20},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(bearingAfter(c.followFacing, c.mouseX), c.bearing, 0.5f)
            << (c.followFacing ? "behind the facing" : "on a leash") << ", drag " << c.mouseX;
}

TEST(FollowCamera, LooksAtItsLookHeightAboveTheTarget) {
    World w;
    GameObject* target = w.createObject("Target");
    target->transform().localPosition = Vec3(3, 0, -2);
    auto* cam = w.createObject("Camera")->AddComponent<FollowCamera>();
    cam->target = target;
    cam->distance = 5;
    cam->height = 2.2f;
    cam->lookHeight = 1.3f;
    w.frame(1 / 60.0f);
    const Vec3 from = cam->transform().position();
    const Vec3 chest = target->transform().position() + Vec3(0, 1.3f, 0);
    EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(chest - from)), 0.9999f);
    // A little down, not at the feet.
    EXPECT_NEAR(glm::degrees(std::asin(-cam->transform().forward().y)), glm::degrees(std::atan(0.9f / 5)), 0.1f);
}

}  // namespace
