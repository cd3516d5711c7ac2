// The 3D pass drawn offscreen (SDL's offscreen driver, Mesa llvmpipe), checked as a user would
// look at it: the Kaaba in the middle of the view in its lit colour, the sky above, the Mataf
// underfoot; nearer things hiding farther ones whatever the order; round things round in a wide
// window; the deeper camera taking over; the video backdrop behind the meshes; the draw calls
// and GPU copies the Haram costs, and a frame of it that allocates nothing; what is switched off
// going and coming back; and a new kind of drawable drawn by a drawer of its own. Colours get a
// few steps of tolerance, since drivers round differently.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/scene/render_instances.h"
#include "tests/engine/render/allocation_count.h"
#include "tests/engine/render/scene_window_fixture.h"
#include "tests/engine/scene/render3d/haram_fixture.h"

namespace qv::render {
namespace {

// A drawable the engine does not know: a marker that paints a square in the view's top-left
// corner, drawn by a drawer registered here and nowhere else.
class Beacon : public Component {
public:
    static DrawKind drawKind() {
        static const DrawKind kind = drawKindNamed("test.Beacon");
        return kind;
    }
    void onEnable() override { shown_.show(*this, drawKind()); }
    void onDisable() override { shown_.hide(); }

private:
    RenderSlot shown_;
};

struct BeaconDrawer : SceneDrawer {
    static inline std::vector<const Component*> seen;
    void draw(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) override {
        seen.clear();
        for (const RenderInstance& i : instances) seen.push_back(i.owner);
        if (instances.empty()) return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, frame.size.height - 16, 16, 16);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        ++stats.drawCalls;
    }
};

}  // namespace

TEST_F(SceneRendererTest, TheKaabaFillsTheMiddleUnderTheSkyAboveTheMataf) {
    test::HaramScene haram;
    ASSERT_TRUE(haram.loaded);
    const Pixels p = frame(haram.world);
    const FrameLighting light = lightingOf(haram.world);
    const Color cloth{0x1A / 255.0f, 0x1A / 255.0f, 0x1A / 255.0f, 1};
    // The camera looks at the Kaaba's face that is turned towards it (-Z).
    expectColour(centre(p), litColour(cloth, -kForward, light), "the Kaaba");
    expectColour(at(p, 2, 2), rgb(Color{0x87 / 255.0f, 0xCE / 255.0f, 0xEB / 255.0f, 1}), "the sky");
    expectColour(at(p, p.width - 3, 2), rgb(Color{0x87 / 255.0f, 0xCE / 255.0f, 0xEB / 255.0f, 1}), "the sky");
    // At the bottom corners the camera looks down onto the Mataf, which lies on the floor.
    const Vec3 mataf = litColour({0xF4 / 255.0f, 0xF1 / 255.0f, 0xEA / 255.0f, 1}, kUp, light);
    expectColour(at(p, 2, p.height - 3), mataf, "the Mataf");
    expectColour(at(p, p.width - 3, p.height - 3), mataf, "the Mataf");
}

TEST_F(SceneRendererTest, TheDrawCallsAndGpuCopiesOfTheHaram) {
    test::HaramScene haram;
    ASSERT_TRUE(haram.loaded);
    // Floor, Mataf, Kaaba, the shown pilgrim and the model; the broken model draws nothing.
    DrawStats s = renderer->draw(haram.world, window->drawableSize());
    EXPECT_TRUE(s.cameraFound);
    EXPECT_EQ(s.drawCalls, 5);
    EXPECT_EQ(s.meshesUploaded, 5);
    s = renderer->draw(haram.world, window->drawableSize());
    EXPECT_EQ(s.drawCalls, 5);
    EXPECT_EQ(s.meshesUploaded, 0);
    EXPECT_EQ(s.meshesCached, 5u);
    // The second pilgrim shares the capsule already on the GPU.
    haram.object("/Pilgrims/FemalePilgrim").SetActive(true);
    s = renderer->draw(haram.world, window->drawableSize());
    EXPECT_EQ(s.drawCalls, 6);
    EXPECT_EQ(s.meshesUploaded, 0);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 6);
}

TEST_F(SceneRendererTest, AFrameOfTheHaramAllocatesNothingOnceItsMeshesAreOnTheGpu) {
    if (!testing::AllocationCount::counting()) GTEST_SKIP() << "allocations are not counted in this build";
    test::HaramScene haram;
    ASSERT_TRUE(haram.loaded);
    renderer->draw(haram.world, window->drawableSize());
    haram.object("/Pilgrims/FemalePilgrim").SetActive(true);
    renderer->draw(haram.world, window->drawableSize());
    testing::AllocationCount allocations;
    renderer->draw(haram.world, window->drawableSize());
    EXPECT_EQ(renderer->lastFrame().drawCalls, 6);
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(SceneRendererTest, ASwitchedOffMeshIsGoneAtOnceAndBackWhenSwitchedOn) {
    FlatBoxes scene;
    MeshRenderer* box = scene.add("Box", PrimitiveType::Box, {0, 0, 5}, {1, 1, 1}, Color{1, 0, 0, 1});
    expectColour(centre(frame(scene.world)), {1, 0, 0}, "the box");
    box->setEnabled(false);
    expectColour(centre(frame(scene.world)), rgb(FlatBoxes::kSky), "the sky where the box was");
    box->setEnabled(true);
    expectColour(centre(frame(scene.world)), {1, 0, 0}, "the box again");
    box->gameObject()->SetActive(false);
    expectColour(centre(frame(scene.world)), rgb(FlatBoxes::kSky), "the sky, the box's object switched off");
}

TEST_F(SceneRendererTest, ANewKindOfDrawableIsDrawnByTheDrawerRegisteredForIt) {
    registerSceneDrawer(Beacon::drawKind(), [] { return std::make_unique<BeaconDrawer>(); });
    FlatBoxes scene;
    scene.add("Box", PrimitiveType::Box, {0, 0, 5}, {1, 1, 1}, Color{1, 0, 0, 1});
    auto* beacon = scene.world.createObject("Beacon")->AddComponent<Beacon>();
    const Pixels p = frame(scene.world);
    EXPECT_EQ(BeaconDrawer::seen, (std::vector<const Component*>{beacon}));
    expectColour(at(p, 4, 4), {1, 0, 1}, "the beacon's square");
    expectColour(centre(p), {1, 0, 0}, "the box, drawn by its own drawer");
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
    beacon->setEnabled(false);
    expectColour(at(frame(scene.world), 4, 4), rgb(FlatBoxes::kSky), "the sky, the beacon switched off");
    EXPECT_TRUE(BeaconDrawer::seen.empty());
}

TEST_F(SceneRendererTest, TheDeeperCameraTakesOverAndLooksDownOnTheRoof) {
    test::HaramScene haram;
    ASSERT_TRUE(haram.loaded);
    haram.object("/Cameras/FreeCamera").SetActive(true);
    const Pixels p = frame(haram.world);
    const FrameLighting light = lightingOf(haram.world);
    const Color cloth{0x1A / 255.0f, 0x1A / 255.0f, 0x1A / 255.0f, 1};
    expectColour(centre(p), litColour(cloth, kUp, light), "the Kaaba's roof");
    // From 60 m up the floor reaches past every corner: no sky.
    expectColour(at(p, 2, 2), litColour({0xD8 / 255.0f, 0xD2 / 255.0f, 0xC4 / 255.0f, 1}, kUp, light), "the floor");
}

TEST_F(SceneRendererTest, NearerThingsHideFartherOnesWhateverTheOrder) {
    FlatBoxes scene;
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    MeshRenderer* nearBox = scene.add("Near", PrimitiveType::Box, {0, 0, 5}, {1, 1, 1}, red);
    scene.add("Far", PrimitiveType::Box, {0, 0, 10}, {4, 4, 1}, green);
    // Drawn first, the nearer box still shows in front; flat colours show exactly.
    expectColour(centre(frame(scene.world)), rgb(red), "the near box");
    nearBox->transform().localPosition = {0, 0, 15};
    expectColour(centre(frame(scene.world)), rgb(green), "the far box, now nearer");
    // From inside a box its faces are seen from behind and not drawn: the sky shows through.
    scene.add("Around", PrimitiveType::Box, {0, 0, 0}, {3, 3, 3}, Color{1, 1, 0, 1});
    const Pixels inside = frame(scene.world);
    expectColour(centre(inside), rgb(green), "the far box, seen from inside another");
    expectColour(at(inside, 2, 2), rgb(FlatBoxes::kSky), "the sky");
}

TEST_F(SceneRendererTest, ASphereIsRoundInAWideWindowAndMirroredObjectsStillShow) {
    FlatBoxes scene;
    MeshRenderer* ball = scene.add("Ball", PrimitiveType::Sphere, {0, 0, 10}, {4, 4, 4}, Color{1, 1, 1, 1});
    auto extent = [&](const Pixels& p, bool across) {
        int n = 0;
        const int length = across ? p.width : p.height;
        for (int i = 0; i < length; ++i) {
            const Vec3 c = across ? at(p, i, p.height / 2) : at(p, p.width / 2, i);
            n += c.r > 0.9f && c.g > 0.9f;
        }
        return n;
    };
    const Pixels p = frame(scene.world);
    const int wide = extent(p, true), tall = extent(p, false);
    EXPECT_GT(tall, p.height / 4);
    EXPECT_NEAR(wide, tall, 2);
    // A scale of -1 turns the corners round; the mirrored ball must not vanish.
    ball->transform().localScale = {-4, 4, 4};
    EXPECT_NEAR(extent(frame(scene.world), true), wide, 2);
}

TEST_F(SceneRendererTest, TheBackdropIsDrawnAfterTheSkyAndBeforeTheMeshes) {
    FlatBoxes scene;
    scene.add("Box", PrimitiveType::Box, {0, 0, 5}, {1, 1, 1}, Color{1, 0, 0, 1});
    int calls = 0;
    const Camera* seenCamera = nullptr;
    renderer->setBackdrop([&](const Camera& camera, PixelSize) {
        ++calls;
        seenCamera = &camera;
        // A video frame would be drawn here; a plain colour stands in for it.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    const Pixels p = frame(scene.world);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenCamera, Camera::drawn());
    expectColour(at(p, 2, 2), {0, 0, 0}, "the backdrop");
    expectColour(centre(p), {1, 0, 0}, "the box in front of it");
}

TEST_F(SceneRendererTest, WithoutACameraTheFrameIsLeftAlone) {
    World empty;
    empty.createObject("Box")->AddComponent<MeshRenderer>();
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Pixels p = frame(empty);
    EXPECT_FALSE(renderer->lastFrame().cameraFound);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
    expectColour(centre(p), {1, 0, 1}, "what was there before");
}

}  // namespace qv::render
