// What a frame of the 3D pass is made of, read without GL: the Haram scene's meshes and
// materials as its data gives them, the camera rule (deepest live camera, the latest among
// equals), the sun and the ambient light, objects and renderers switched off, and a broken
// model file that costs one error line and draws nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/render_settings.h"
#include "haram_fixture.h"
#include "mesh_checks.h"

using namespace qv;
using namespace qv::assets;
using namespace qv::render;
using namespace qv::render::test;

namespace {

constexpr PixelSize kWindow{1280, 720};

DrawList collect(const World& w, PixelSize size = kWindow) {
    DrawList list;
    collectDrawList(w, size, list);
    return list;
}

std::vector<std::string> drawnMeshes(const DrawList& list) {
    std::vector<std::string> names;
    for (const DrawItem& item : list.items) names.push_back(item.mesh->name);
    return names;
}

const DrawItem* itemAt(const DrawList& list, Vec3 position) {
    for (const DrawItem& item : list.items)
        if (glm::length(Vec3(item.model[3]) - position) < 1e-4f) return &item;
    return nullptr;
}

Vec3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

}  // namespace

TEST(DrawList, TheHaramSceneDrawsItsFloorKaabaMatafPilgrimAndModel) {
    HaramScene haram;
    ASSERT_TRUE(haram.loaded);
    log::Capture cap;
    const DrawList list = collect(haram.world);
    ASSERT_EQ(list.camera, &haram.component<Camera>("/Cameras/TpsCamera"));
    EXPECT_EQ(drawnMeshes(list),
              (std::vector<std::string>{"Plane", "Cylinder", "Box", "Capsule", "media/models/tetra.obj"}));

    // The Kaaba: a box 11 x 13 x 12 standing on the floor, in the shared black cloth.
    const DrawItem* kaaba = itemAt(list, {0, 6.5f, 0});
    ASSERT_NE(kaaba, nullptr);
    expectNear(Vec3(kaaba->model * Vec4(0.5f, 0.5f, 0.5f, 1)), {5.5f, 13, 6});
    expectNear(Vec3(kaaba->model * Vec4(-0.5f, -0.5f, -0.5f, 1)), {-5.5f, 0, -6});
    EXPECT_EQ(kaaba->color, (Color{0x1A / 255.0f, 0x1A / 255.0f, 0x1A / 255.0f, 1}));
    EXPECT_TRUE(kaaba->lit);
    // The pilgrim stands on the floor, 1.8 m tall.
    const DrawItem* pilgrim = itemAt(list, {4, 0.9f, -12});
    ASSERT_NE(pilgrim, nullptr);
    EXPECT_NEAR((pilgrim->model * Vec4(0, -0.5f, 0, 1)).y, 0.0f, 1e-5f);
    EXPECT_NEAR((pilgrim->model * Vec4(0, 0.5f, 0, 1)).y, 1.8f, 1e-5f);

    EXPECT_EQ(list.clearColor, (Color{0x87 / 255.0f, 0xCE / 255.0f, 0xEB / 255.0f, 1}));
    // The sun is turned 50 degrees down from level.
    expectNear(list.lighting.lightDirection, {0, -std::sin(glm::radians(50.0f)), std::cos(glm::radians(50.0f))});
    expectNear(list.lighting.lightColor, Vec3(1, 0.95f, 0.85f) * 0.8f);
    expectNear(list.lighting.ambient, {0.3f, 0.3f, 0.35f});

    // The broken model: one line naming the file and what is wrong, however many frames ask.
    for (int i = 0; i < 3; ++i) collect(haram.world);
    int lines = 0;
    for (const log::Line& l : cap.lines()) lines += l.text.find("broken.obj") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(cap.containsError("Mesh 'media/models/broken.obj' could not be loaded: "));
    EXPECT_TRUE(cap.containsError("line 5: the face names vertex 4, but only 3 are defined above it"));
}

TEST(DrawList, TheDeepestLiveCameraDrawsAndTheLatestAmongEquals) {
    HaramScene haram;
    ASSERT_TRUE(haram.loaded);
    GameObject& tps = haram.object("/Cameras/TpsCamera");
    GameObject& free = haram.object("/Cameras/FreeCamera");
    Camera& tpsCam = haram.component<Camera>("/Cameras/TpsCamera");
    Camera& freeCam = *free.GetComponent<Camera>();

    free.SetActive(true);
    EXPECT_EQ(collect(haram.world).camera, &freeCam);
    EXPECT_EQ(collect(haram.world).clearColor, (Color{0, 0, 0, 1}));
    // Enabled later but shallower: the free camera (depth 1) still draws.
    tps.SetActive(false);
    tps.SetActive(true);
    EXPECT_EQ(Camera::drawn(), &freeCam);
    freeCam.setEnabled(false);
    EXPECT_EQ(Camera::drawn(), &tpsCam);
    // At equal depth the one switched on last draws, as the camera switch expects.
    freeCam.depth = 0;
    freeCam.setEnabled(true);
    EXPECT_EQ(Camera::drawn(), &freeCam);
    tps.SetActive(false);
    tps.SetActive(true);
    EXPECT_EQ(Camera::drawn(), &tpsCam);
    // No live camera: nothing at all is drawn.
    haram.object("/Cameras").SetActive(false);
    const DrawList none = collect(haram.world);
    EXPECT_EQ(none.camera, nullptr);
    EXPECT_TRUE(none.items.empty());
}

TEST(DrawList, HiddenObjectsAndSwitchedOffRenderersAreNotDrawn) {
    HaramScene haram;
    ASSERT_TRUE(haram.loaded);
    const Vec3 female{4, 0.85f, -12}, male{4, 0.9f, -12};
    EXPECT_EQ(itemAt(collect(haram.world), female), nullptr);
    haram.object("/Pilgrims/FemalePilgrim").SetActive(true);
    haram.component<MeshRenderer>("/Pilgrims/MalePilgrim").setEnabled(false);
    const DrawList list = collect(haram.world);
    ASSERT_NE(itemAt(list, female), nullptr);
    EXPECT_EQ(itemAt(list, female)->color, (Color{0x2B / 255.0f, 0x2B / 255.0f, 0x2B / 255.0f, 1}));
    EXPECT_EQ(itemAt(list, male), nullptr);
    // A parent switched off hides the whole Haram.
    haram.object("/Haram").SetActive(false);
    EXPECT_EQ(drawnMeshes(collect(haram.world)), (std::vector<std::string>{"Capsule", "media/models/tetra.obj"}));
}

TEST(DrawList, ChangingTheMeshOrMaterialShowsOnTheNextFrame) {
    HaramScene haram;
    ASSERT_TRUE(haram.loaded);
    MeshRenderer& statue = haram.component<MeshRenderer>("/Pilgrims/Statue");
    statue.meshPath.clear();
    statue.mesh = PrimitiveType::Sphere;
    statue.material = Material{{1, 0, 0, 1}, false};
    DrawList list = collect(haram.world);
    const DrawItem* item = itemAt(list, {-4, 0, -12});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mesh->name, "Sphere");
    EXPECT_EQ(item->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(item->lit);
    // A shared material wins over the renderer's own.
    statue.sharedMaterial = std::make_shared<Material>(Material{{0, 0, 1, 1}, true});
    list = collect(haram.world);
    ASSERT_NE(itemAt(list, {-4, 0, -12}), nullptr);
    EXPECT_EQ(itemAt(list, {-4, 0, -12})->color, (Color{0, 0, 1, 1}));
}

TEST(DrawList, WithoutSunOrSettingsLitMeshesGetTheDefaultAmbientOnly) {
    World w;
    Camera* cam = w.createObject("Cam")->AddComponent<Camera>();
    w.createObject("Box")->AddComponent<MeshRenderer>();
    DrawList list = collect(w, {0, 0});
    EXPECT_EQ(list.camera, cam);
    ASSERT_EQ(list.items.size(), 1u);
    expectNear(list.lighting.lightColor, {0, 0, 0});
    expectNear(list.lighting.ambient, rgb(RenderSettings::kDefaultAmbient));
    // A window with no area is drawn square rather than not at all.
    EXPECT_FLOAT_EQ(list.projection[0][0], list.projection[1][1]);

    // The first live light counts; a switched-off one does not.
    Light* off = w.createObject("Off")->AddComponent<Light>();
    off->setEnabled(false);
    GameObject* sun = w.createObject("Sun");
    sun->transform().setEulerAngles({90, 0, 0});
    Light* light = sun->AddComponent<Light>();
    light->intensity = -2;
    RenderSettings* settings = w.createObject("Settings")->AddComponent<RenderSettings>();
    settings->ambientLight = {0.5f, 0.25f, 0, 1};
    settings->ambientIntensity = 2;
    list = collect(w);
    expectNear(list.lighting.lightDirection, -kUp);
    // A negative intensity would take light away: it gives none.
    expectNear(list.lighting.lightColor, {0, 0, 0});
    expectNear(list.lighting.ambient, {1, 0.5f, 0});
    EXPECT_NEAR(list.projection[1][1] / list.projection[0][0], 1280.0f / 720.0f, 1e-5f);
}
