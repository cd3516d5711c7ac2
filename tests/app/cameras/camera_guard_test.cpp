// The third-person camera's guard on a small scene of walls: which walls move the camera, where
// to, and when the guard says it found nothing (a debug line, so only when asked for).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cameras/ProtectCamera.h"
#include "engine/assets/layers.h"
#include "engine/scene/physics/primitive_colliders.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {
namespace {

struct Wall {
    Vec3 center;
    Vec3 size;
    const char* layer;
};

class CameraGuardTest : public AppWorldTest {
protected:
    CameraGuardTest() { layers::registerLayer("Kabba", 8); }

    // The camera at (0, 1.5, 0) looking along +Z, so its left is -X and its back -Z.
    // Each case builds its own walls and camera and takes them away again.
    Vec3 guardAmong(const std::vector<Wall>& walls, log::Capture& log) {
        std::vector<GameObject*> made;
        for (const Wall& w : walls) {
            GameObject* o = made.emplace_back(inactive("Wall"));
            o->layer = LayerMask::NameToLayer(w.layer);
            o->transform().setPosition(w.center);
            o->AddComponent<BoxCollider>()->size = w.size;
            o->SetActive(true);
        }
        frames(1);  // the walls into the physics world
        GameObject* camera = made.emplace_back(inactive("TpsCamera"));
        camera->transform().setPosition(Vec3(0, 1.5f, 0));
        camera->AddComponent<app::ProtectCamera>();
        log.clear();
        camera->SetActive(true);
        frames(1);
        const Vec3 at = camera->transform().position();
        for (GameObject* o : made) world.DestroyImmediate(o);
        return at;
    }
};

TEST_F(CameraGuardTest, OnlyTheKaabaWithinReachMovesTheCameraOffItsSurface) {
    const Vec3 start(0, 1.5f, 0);
    struct Case {
        const char* what;
        std::vector<Wall> walls;
        Vec3 expected;
    };
    // A wall's near face at distance d on a side: a 1 m thick box whose centre is d + 0.5 away.
    const Case cases[] = {
        {"the Kaaba 0.3 to the left", {{{-0.8f, 1, 0}, {1, 4, 4}, "Kabba"}}, {-0.1f, 1.5f, 0}},
        {"the Kaaba 0.5 to the left", {{{-1.0f, 1, 0}, {1, 4, 4}, "Kabba"}}, start},
        {"the Kaaba to the left and behind",
         {{{-0.8f, 1, 0}, {1, 4, 4}, "Kabba"}, {{0, 1, -0.75f}, {4, 4, 1}, "Kabba"}},
         {-0.1f, 1.5f, 0}},
        {"the Kaaba 0.3 to the right", {{{0.8f, 1, 0}, {1, 4, 4}, "Kabba"}}, {0.1f, 1.5f, 0}},
        {"another building 0.1 to the right", {{{0.6f, 1, 0}, {1, 4, 4}, "Default"}}, start},
    };
    log::setDebugEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log::Capture log;
        const Vec3 at = guardAmong(c.walls, log);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f);
        const bool moved = glm::length(at - start) > 1e-3f;
        EXPECT_EQ(log.contains(std::string(97, 'D')), !moved) << "said that nothing was in reach";
    }
    log::setDebugEnabled(false);
}

TEST_F(CameraGuardTest, NothingInReachIsSaidOnlyWhenDebugLinesAreAskedFor) {
    log::Capture log;
    guardAmong({}, log);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace qv::apptest
