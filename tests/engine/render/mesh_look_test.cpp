// The materials' look in the 3D pass, drawn offscreen: a picture laid on a face reads from
// outside as it was drawn; a picture that cannot be read is one line in the log and the mesh
// shows its colour; glass shows what is behind it whatever the scene's order; the sun's shadow
// darkens the floor beside a box only while shadows are on, and follows the box when it moves
// after standing still; a frame with shadows, pictures
// and glass allocates nothing; a driver that refuses the shaders leaves plain colours and a flat
// sky, said once each.
#include <gtest/gtest.h>

#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/render/scene_look.h"
#include "engine/scene/light.h"
#include "engine/scene/render_settings.h"
#include "tests/engine/render/allocation_count.h"
#include "tests/engine/render/scene_window_fixture.h"
#include "tests/engine/scene/render3d/haram_fixture.h"

namespace qv::render {
namespace {

class MeshLookTest : public SceneRendererTest {
protected:
    void SetUp() override {
        SceneRendererTest::SetUp();
        assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/render3d");
    }
    void TearDown() override {
        replaceSceneLookGlsl(nullptr);
        assets::setDataRoot("");
        SceneRendererTest::TearDown();
    }
    // Where a world point lands in the last frame's pixels (y down, as Pixels reads).
    Vec3 seenAt(const Pixels& p, Vec3 world) const {
        const SceneFrame& f = renderer->lastFrameSeen();
        const Vec4 clip = f.projection * f.view * Vec4(world, 1.0f);
        const Vec2 ndc = Vec2(clip) / clip.w;
        const int x = int((ndc.x * 0.5f + 0.5f) * float(p.width));
        const int y = int((0.5f - ndc.y * 0.5f) * float(p.height));
        return at(p, std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1));
    }
};

TEST_F(MeshLookTest, APictureReadsFromOutsideAsDrawnAndAMissingOneLeavesTheColour) {
    FlatBoxes scene;
    MeshRenderer* box = scene.add("Box", PrimitiveType::Box, {0, 0, 5}, {2, 2, 1}, Color{1, 1, 1, 1});
    box->material.texture = "textures/red_left_blue_right.png";
    // The face towards the camera spans about 140 pixels across the middle of the view.
    Pixels p = frame(scene.world);
    expectColour(at(p, p.width / 2 - 35, p.height / 2), {1, 0, 0}, "the picture's left half");
    expectColour(at(p, p.width / 2 + 35, p.height / 2), {0, 0, 1}, "the picture's right half");
    // Off, the picture gives way to the colour.
    renderer->setOptions({.textures = false});
    expectColour(centre(frame(scene.world)), {1, 1, 1}, "the box's colour, pictures off");
    renderer->setOptions({});

    log::Capture log;
    box->material.color = {0, 1, 0, 1};
    box->material.lit = false;
    box->material.texture = "textures/no_such_picture.png";
    frame(scene.world);
    p = frame(scene.world);
    expectColour(centre(p), {0, 1, 0}, "the box's colour, its picture missing");
    int said = 0;
    for (const log::Line& line : log.lines()) said += line.text.find("no_such_picture.png") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(MeshLookTest, GlassShowsWhatIsBehindItWhateverTheOrder) {
    FlatBoxes scene;
    // The glass comes first in the scene, before the box it stands in front of.
    scene.add("Glass", PrimitiveType::Box, {0, 0, 5}, {2, 2, 0.1f}, Color{0, 0, 1, 0.5f});
    scene.add("Behind", PrimitiveType::Box, {0, 0, 10}, {4, 4, 1}, Color{1, 0, 0, 1});
    expectColour(centre(frame(scene.world)), {0.5f, 0, 0.5f}, "red through blue glass");
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
}

// A lit floor and a box on it under a sun that travels towards the camera, so the box's shadow
// falls on the floor in front of it.
struct ShadowedBox {
    ShadowedBox() {
        GameObject* eye = world.createObject("Camera");
        eye->AddComponent<Camera>();
        eye->transform().localPosition = {0, 8, -10};
        eye->transform().setEulerAngles({40, 0, 0});
        GameObject* sun = world.createObject("Sun");
        sun->transform().setEulerAngles({60, 180, 0});
        light = sun->AddComponent<Light>();
        light->shadows = true;
        light->shadowRadius = 12;
        world.createObject("Settings")->AddComponent<RenderSettings>();
        add("Floor", {0, -0.5f, 0}, {30, 1, 30});
        box = add("Box", {0, 1, 0}, {2, 2, 2});
    }
    MeshRenderer* add(const char* name, Vec3 position, Vec3 scale) {
        GameObject* o = world.createObject(name);
        o->transform().localPosition = position;
        o->transform().localScale = scale;
        auto* r = o->AddComponent<MeshRenderer>();
        r->material.color = {0.9f, 0.9f, 0.9f, 1};
        return r;
    }
    World world;
    Light* light = nullptr;
    MeshRenderer* box = nullptr;
};

TEST_F(MeshLookTest, TheSunsShadowFallsBesideTheBoxOnlyWhileShadowsAreOn) {
    ShadowedBox scene;
    // In front of the box (towards the camera and the sun's way), and as far to the side.
    const Vec3 shaded{0, 0.01f, -1.6f}, open{4, 0.01f, -1.6f};
    Pixels p = frame(scene.world);
    EXPECT_NE(renderer->lastFrameSeen().look.shadow.texture, 0u);
    EXPECT_LT(seenAt(p, shaded).r, seenAt(p, open).r * 0.8f) << "the box's shadow";
    EXPECT_NEAR(seenAt(p, {4, 0.01f, 4}).r, seenAt(p, open).r, kTolerance) << "the floor behind, lit";

    // Once the box has stood still long enough to settle into the map's still layer, a move
    // takes its shadow along at once: none is left where it stood.
    for (int k = 0; k < 40; ++k) renderer->draw(scene.world, window->drawableSize());
    p = frame(scene.world);
    EXPECT_EQ(renderer->lastFrame().shadowCasters, 0) << "the still layer is kept";
    EXPECT_LT(seenAt(p, shaded).r, seenAt(p, open).r * 0.8f) << "the settled box's shadow";
    scene.box->transform().localPosition.x = -4;
    p = frame(scene.world);
    EXPECT_NEAR(seenAt(p, shaded).r, seenAt(p, open).r, kTolerance) << "where the box stood";
    EXPECT_LT(seenAt(p, {-4, 0.01f, -1.6f}).r, seenAt(p, open).r * 0.8f) << "the moved box's shadow";
    scene.box->transform().localPosition.x = 0;

    renderer->setOptions({.shadows = false});
    p = frame(scene.world);
    EXPECT_NEAR(seenAt(p, shaded).r, seenAt(p, open).r, kTolerance) << "shadows off";
    renderer->setOptions({});
    scene.light->shadows = false;
    p = frame(scene.world);
    EXPECT_EQ(renderer->lastFrameSeen().look.shadow.texture, 0u);
    EXPECT_NEAR(seenAt(p, shaded).r, seenAt(p, open).r, kTolerance) << "a light without shadows";
}

TEST_F(MeshLookTest, AFrameWithShadowsPicturesAndGlassAllocatesNothing) {
    if (!testing::AllocationCount::counting()) GTEST_SKIP() << "allocations are not counted in this build";
    ShadowedBox scene;
    scene.add("Glass", {0, 1, -3}, {2, 2, 0.1f})->material.color.a = 0.4f;
    scene.add("Pictured", {3, 1, 0}, {1, 1, 1})->material.texture = "textures/red_left_blue_right.png";
    scene.add("Missing", {-3, 1, 0}, {1, 1, 1})->material.texture = "textures/no_such_picture.png";
    frame(scene.world);
    testing::AllocationCount allocations;
    renderer->draw(scene.world, window->drawableSize());
    EXPECT_EQ(renderer->lastFrame().drawCalls, 5);
    EXPECT_GT(renderer->lastFrame().shadowCasters, 0);
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(MeshLookTest, ADriverThatRefusesTheShadersLeavesPlainColoursAndAFlatSkySaidOnceEach) {
    test::HaramScene haram;
    ASSERT_TRUE(haram.loaded);
    haram.component<Camera>("/Cameras/TpsCamera").clearFlags = CameraClearFlags::Skybox;
    haram.component<Light>("/Sun").shadows = true;
    replaceSceneLookGlsl("this is not GLSL;\n");
    renderer = std::make_unique<SceneRenderer>();
    log::Capture log;
    frame(haram.world);
    const Pixels p = frame(haram.world);
    const Color cloth{0x1A / 255.0f, 0x1A / 255.0f, 0x1A / 255.0f, 1};
    expectColour(centre(p), litColour(cloth, -kForward, lightingOf(haram.world)), "the Kaaba in its plain colour");
    expectColour(at(p, 2, 2), rgb(Color{0x87 / 255.0f, 0xCE / 255.0f, 0xEB / 255.0f, 1}), "the camera's flat sky");
    std::vector<std::string> said;
    for (const log::Line& line : log.lines())
        if (line.text.starts_with("3D drawing")) said.push_back(line.text);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_TRUE(log.containsError("meshes are drawn in plain colours"));
    EXPECT_TRUE(log.containsError("the sky is one colour"));
    for (const std::string& line : said) EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
}

}  // namespace
}  // namespace qv::render
