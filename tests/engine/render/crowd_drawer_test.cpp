// The crowd drawn offscreen (llvmpipe): the whole crowd seen through its one drawable, every
// agent in view drawn at exactly one level of detail within that level's bounds, nothing drawn
// once the crowd stops, and a frame that allocates nothing once the crowd has been drawn.
#include "engine/render/crowd_drawer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/scene/register_types.h"
#include "engine/scene/world.h"
#include "tests/engine/render/allocation_count.h"
#include "tests/engine/render/offscreen_window.h"

namespace qv::render {
namespace {

constexpr Color kSky{0.2f, 0.4f, 0.8f, 1};

struct CrowdView : ::testing::Test {
    void SetUp() override {
        std::string error;
        window = openOffscreenWindow(error);
        ASSERT_TRUE(window) << error;
        registerSceneTypes();
        registerCrowdDrawer();
        CrowdRoot::setRunSize(std::nullopt);
        // On the Mataf's edge at eye height, looking at the Kaaba's middle.
        GameObject* eye = world.createObject("Camera");
        eye->transform().localPosition = {0, 1.7f, 30};
        eye->transform().localRotation = glm::angleAxis(glm::radians(180.0f), kUp);
        eye->AddComponent<Camera>()->backgroundColor = kSky;
        GameObject* sun = world.createObject("Sun");
        sun->transform().localRotation = glm::quat(glm::radians(Vec3(40, 150, 0)));
        sun->AddComponent<Light>();
        root = world.createObject("npcElments", nullptr, false);
        crowd = root->AddComponent<CrowdRoot>();
        crowd->count = 6000;
        renderer = std::make_unique<SceneRenderer>();
    }
    void TearDown() override {
        renderer.reset();
        drawer.reset();
    }
    // The share of the picture's lower half that is not sky.
    double crowdShare() {
        renderer->draw(world, window->drawableSize());
        const Pixels p = readPixels(window->drawableSize());
        std::size_t covered = 0, all = 0;
        // Rows come top down.
        for (int y = p.height / 2; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x, ++all) {
                const std::size_t i = (std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4;
                const Vec3 c(p.rgba[i] / 255.0f, p.rgba[i + 1] / 255.0f, p.rgba[i + 2] / 255.0f);
                if (glm::length(c - Vec3(kSky.r, kSky.g, kSky.b)) > 0.05f) ++covered;
            }
        return double(covered) / double(all);
    }
    const CrowdLevels& levels() {
        if (!drawer) drawer = std::make_unique<CrowdDrawer>();
        SceneFrame frame;
        EXPECT_TRUE(collectFrame(world, window->drawableSize(), frame));
        DrawStats stats;
        drawer->draw(frame, world.renderInstances().ofKind(CrowdRoot::drawKind()), stats);
        return drawer->lastLevels();
    }

    std::unique_ptr<platform::sdl::SdlWindow> window;
    World world;
    GameObject* root = nullptr;
    CrowdRoot* crowd = nullptr;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<CrowdDrawer> drawer;
};

TEST_F(CrowdView, TheCrowdShowsWhileItWalksAndGoesWhenItStops) {
    EXPECT_EQ(crowdShare(), 0.0);
    root->SetActive(true);
    const double shown = crowdShare();
    EXPECT_GT(shown, 0.2) << "the crowd stands before the eye";
    root->SetActive(false);
    EXPECT_EQ(crowdShare(), 0.0);
}

TEST_F(CrowdView, EachAgentInViewIsDrawnOnceAtALevelWithinItsBounds) {
    root->SetActive(true);
    const struct {
        int nearCount, midCount, farCount;
    } cases[] = {{24, 1000, 3000}, {0, 0, 0}, {10000, 0, 0}, {5, 50, 100}};
    for (const auto& c : cases) {
        crowd->nearCount = c.nearCount;
        crowd->midCount = c.midCount;
        crowd->farCount = c.farCount;
        const CrowdLevels& l = levels();
        EXPECT_EQ(l.nearAll() + l.midAll() + l.far + l.dots + l.outOfView, crowd->agents());
        EXPECT_LE(l.nearAll(), c.nearCount);
        EXPECT_LE(l.midAll(), c.midCount);
        EXPECT_LE(l.far, c.farCount);
        EXPECT_GT(l.outOfView, 0) << "those behind the eye are not drawn";
        EXPECT_GT(l.nearAll() + l.midAll() + l.far + l.dots, 0);
    }
    // The bounds of distance hold too: none is near when near means within a centimetre.
    crowd->nearCount = 24;
    crowd->nearDistance = 0.01f;
    EXPECT_EQ(levels().nearAll(), 0);
}

TEST_F(CrowdView, AFrameOfTheCrowdAllocatesNothingOnceItHasBeenDrawn) {
    if (!testing::AllocationCount::counting()) GTEST_SKIP() << "allocations are not counted in this build";
    root->SetActive(true);
    for (int k = 0; k < 2; ++k) {
        world.frame(0.05f);
        renderer->draw(world, window->drawableSize());
    }
    world.frame(0.05f);
    testing::AllocationCount allocations;
    renderer->draw(world, window->drawableSize());
    EXPECT_GT(renderer->lastFrame().drawCalls, 3);
    EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
}  // namespace qv::render
