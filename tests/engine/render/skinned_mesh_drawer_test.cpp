// The fixture figure (tests/fixtures/models/figure.glb) drawn offscreen by the skinned-mesh
// drawer, looked at where its parts should be: standing at rest, its top ring lifted by a blend
// shape, its head carried over to one side when its spine turns, and gone when switched off; lit,
// it casts the sun's shadow on the floor. A broken model draws nothing and the rest of the view
// is still drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/data_root.h"
#include "engine/assets/model_library.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/register_types.h"
#include "engine/scene/skinned_mesh_renderer.h"
#include "engine/scene/world.h"
#include "tests/engine/render/offscreen_window.h"

namespace qv::render {
namespace {

constexpr Color kSky{0.2f, 0.4f, 0.8f, 1};

class SkinnedMeshDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEchoToStderr(false);
        registerSceneTypes();
        assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/models");
        assets::clearModelCache();
        std::string error;
        window = openOffscreenWindow(error);
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<SceneRenderer>();
        world.createObject("Camera")->AddComponent<Camera>()->backgroundColor = kSky;
        GameObject* o = world.createObject("Figure");
        o->transform().localPosition = {0, -1, 4};
        figure = o->AddComponent<SkinnedMeshRenderer>();
        figure->modelPath = "figure.glb";
        figure->material.lit = false;
    }
    void TearDown() override {
        renderer.reset();
        assets::setDataRoot("");
        assets::clearModelCache();
    }

    Pixels frame() {
        renderer->draw(world, window->drawableSize());
        return readPixels(window->drawableSize());
    }
    // Whether the pixel where the world point `p` shows is the sky's.
    bool skyAt(const Pixels& pixels, Vec3 p) {
        DrawList list;
        collectDrawList(world, window->drawableSize(), list);
        const Vec4 clip = list.projection * list.view * Vec4(p, 1);
        const int x = int((clip.x / clip.w * 0.5f + 0.5f) * float(pixels.width));
        const int y = int((0.5f - clip.y / clip.w * 0.5f) * float(pixels.height));
        const std::size_t i = (std::size_t(y) * std::size_t(pixels.width) + std::size_t(x)) * 4;
        const Vec3 seen = Vec3(pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]) / 255.0f;
        return glm::length(seen - Vec3(kSky.r, kSky.g, kSky.b)) < 0.02f;
    }

    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    World world;
    SkinnedMeshRenderer* figure = nullptr;
};

}  // namespace

TEST_F(SkinnedMeshDrawerTest, TheFigureStandsAtRestAndFollowsItsBlendShapesAndJoints) {
    Pixels p = frame();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
    EXPECT_FALSE(skyAt(p, {0, 0.5f, 3.75f})) << "the column's upper segment";
    EXPECT_FALSE(skyAt(p, {0, -0.5f, 3.75f})) << "its lower segment";
    EXPECT_TRUE(skyAt(p, {0, 1.25f, 3.75f})) << "above its top";
    EXPECT_TRUE(skyAt(p, {0.9f, 0.4f, 3.75f})) << "beside it";

    // "Tall" lifts the top ring by half a metre.
    figure->SetBlendShapeWeight(1, 100);
    p = frame();
    EXPECT_FALSE(skyAt(p, {0, 1.25f, 3.75f})) << "the lifted top";
    figure->SetBlendShapeWeight(1, 0);

    // The spine turned a quarter round towards +X carries the head over to that side.
    figure->setAnimatedChannel({"Figure/Armature/Root/Spine", anim::Property::Rotation, 0},
                               anim::fromQuat(glm::angleAxis(glm::radians(-90.0f), Vec3(0, 0, 1))));
    p = frame();
    EXPECT_TRUE(skyAt(p, {0, 0.75f, 3.75f})) << "where the head stood";
    EXPECT_FALSE(skyAt(p, {0.75f, 0.0f, 3.75f})) << "where the head lies now";

    figure->setEnabled(false);
    p = frame();
    EXPECT_TRUE(skyAt(p, {0, -0.5f, 3.75f})) << "switched off";
    EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
}

TEST_F(SkinnedMeshDrawerTest, ALitFigureCastsTheSunsShadowOnTheFloor) {
    GameObject* floor = world.createObject("Floor");
    floor->transform().localPosition = {0, -1.5f, 4};
    floor->transform().localScale = {10, 1, 10};
    floor->AddComponent<MeshRenderer>();
    // The sun low from the left: the figure's shadow lies on the floor to its right.
    GameObject* sun = world.createObject("Sun");
    sun->transform().setEulerAngles({40, 90, 0});
    Light* light = sun->AddComponent<Light>();
    light->shadows = true;
    light->shadowCentre = {0, -1, 4};
    light->shadowRadius = 4;
    figure->material.lit = true;
    const auto floorAt = [&](const Pixels& p, Vec3 w) {
        DrawList list;
        collectDrawList(world, window->drawableSize(), list);
        const Vec4 clip = list.projection * list.view * Vec4(w, 1);
        const int x = int((clip.x / clip.w * 0.5f + 0.5f) * float(p.width));
        const int y = int((0.5f - clip.y / clip.w * 0.5f) * float(p.height));
        return float(p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4]) / 255.0f;
    };
    const Vec3 shaded{1.2f, -0.99f, 3.75f}, open{-1.2f, -0.99f, 3.75f};
    Pixels p = frame();
    EXPECT_GT(renderer->lastFrame().shadowCasters, 0);
    EXPECT_LT(floorAt(p, shaded), floorAt(p, open) * 0.8f) << "the figure's shadow";
    figure->material.lit = false;
    p = frame();
    EXPECT_NEAR(floorAt(p, shaded), floorAt(p, open), 4.0f / 255.0f) << "a flat figure casts none";
}

TEST_F(SkinnedMeshDrawerTest, ABrokenModelDrawsNothingAndTheRestIsStillDrawn) {
    log::Capture capture;
    GameObject* o = world.createObject("Broken");
    o->transform().localPosition = {0, -1, 4};
    o->AddComponent<SkinnedMeshRenderer>()->modelPath = "broken/index_past_vertices.glb";
    for (int i = 0; i < 3; ++i) frame();
    const Pixels p = frame();
    EXPECT_FALSE(skyAt(p, {0, 0.5f, 3.75f})) << "the good figure";
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace qv::render
