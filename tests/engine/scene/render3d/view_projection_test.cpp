// What a camera sees: points ahead land in the middle of the screen, right is right and up is
// up, the near and far planes bound the depth, the field of view and the window's shape set the
// edges, and values a scene could hold but a projection cannot use are brought into range.
#include <gtest/gtest.h>

#include "engine/core/view_projection.h"
#include "engine/scene/camera.h"
#include "engine/scene/world.h"
#include "mesh_checks.h"

using namespace qv;
using namespace qv::render::test;

namespace {

// Where `world` lands in normalised device coordinates; w is kept to tell what is behind.
Vec4 seen(const glm::mat4& view, const Perspective& p, Vec3 world) {
    const Vec4 clip = perspectiveMatrix(p) * view * Vec4(world, 1.0f);
    return {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w, clip.w};
}

}  // namespace

TEST(ViewProjection, AheadIsTheMiddleRightIsRightUpIsUp) {
    const Perspective p{60.0f, 16.0f / 9.0f, 0.5f, 100.0f};
    struct Pose {
        Vec3 position;
        Vec3 euler;
    };
    // Level, turned to face +X, and looking down on the Haram from above.
    for (const Pose& pose :
         {Pose{{0, 1.6f, -30}, {0, 0, 0}}, Pose{{5, 2, 5}, {0, 90, 0}}, Pose{{0, 60, 0}, {90, 0, 0}}}) {
        const Quat q = quatFromEulerDegrees(pose.euler);
        const glm::mat4 view = viewMatrix(pose.position, q);
        const Vec3 ahead = pose.position + q * kForward * 10.0f;
        const Vec4 centre = seen(view, p, ahead);
        EXPECT_NEAR(centre.x, 0, 1e-5f);
        EXPECT_NEAR(centre.y, 0, 1e-5f);
        EXPECT_GT(centre.w, 0);
        EXPECT_GT(seen(view, p, ahead + q * kRight).x, 0.05f);
        EXPECT_GT(seen(view, p, ahead + q * kUp).y, 0.05f);
        // Behind the camera is behind the eye (clipped), not mirrored into view.
        EXPECT_LT(seen(view, p, pose.position - q * kForward * 10.0f).w, 0);
    }
}

TEST(ViewProjection, NearFarAndTheEdgesOfTheView) {
    const float aspect = aspectOf(1280, 720);
    const Perspective p{60.0f, aspect, 0.5f, 100.0f};
    const glm::mat4 view = viewMatrix({0, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_NEAR(seen(view, p, {0, 0, 0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(seen(view, p, {0, 0, 100.0f}).z, 1.0f, 1e-4f);
    EXPECT_LT(seen(view, p, {0, 0, 10}).z, seen(view, p, {0, 0, 20}).z);
    // Half the field of view up is the top edge; the wide window reaches further sideways.
    const float up = std::tan(glm::radians(30.0f)) * 10.0f;
    EXPECT_NEAR(seen(view, p, {0, up, 10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(seen(view, p, {up * aspect, 0, 10}).x, 1.0f, 1e-4f);
}

TEST(ViewProjection, UnusableValuesAreBroughtIntoRange) {
    struct Case {
        Perspective in;
        Perspective out;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {{60, 2, 0.3f, 1000}, {60, 2, 0.3f, 1000}}, {{0, 0, 0, 0}, {1, 1, 0.001f, 1}},
        {{500, -3, -1, -5}, {179, 1, 0.001f, 1}},   {{NAN, inf, NAN, inf}, {60, 1, 0.001f, 1}},
        {{60, 1, 10, 10}, {60, 1, 10, 10000}},
    };
    for (const Case& c : cases) {
        const Perspective u = usablePerspective(c.in);
        EXPECT_FLOAT_EQ(u.fieldOfView, c.out.fieldOfView);
        EXPECT_FLOAT_EQ(u.aspect, c.out.aspect);
        EXPECT_FLOAT_EQ(u.nearPlane, c.out.nearPlane);
        EXPECT_FLOAT_EQ(u.farPlane, c.out.farPlane);
        EXPECT_TRUE(std::isfinite(perspectiveMatrix(c.in)[0][0]));
    }
    EXPECT_FLOAT_EQ(aspectOf(0, 720), 1.0f);
    EXPECT_FLOAT_EQ(aspectOf(720, 1280), 0.5625f);
}

TEST(ViewProjection, TheCameraSeesFromItsObjectIgnoringScale) {
    World w;
    GameObject* rig = w.createObject("Rig");
    rig->transform().localPosition = {0, 10, 0};
    rig->transform().localScale = {3, 3, 3};
    rig->transform().setEulerAngles({0, 90, 0});
    Camera* cam = w.createObject("Cam", &rig->transform())->AddComponent<Camera>();
    cam->transform().localPosition = {0, 0, -1};
    // Three units back along the rig's forward (+X), since the rig is scaled by 3.
    expectNear(cam->transform().position(), {-3, 10, 0});
    const Vec4 clip = cam->projectionMatrix(1.0f) * cam->worldToCameraMatrix() * Vec4(7, 10, 0, 1);
    EXPECT_NEAR(clip.x / clip.w, 0, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0, 1e-5f);
    // Ten metres ahead, not thirty: the view is not scaled with the rig.
    EXPECT_NEAR(clip.w, 10.0f, 1e-4f);
}
