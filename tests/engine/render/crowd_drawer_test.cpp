// The crowd drawn offscreen (llvmpipe): the whole crowd seen through its one drawable, every
// agent in view drawn at exactly one level of detail within that level's bounds, every level in
// the sun's shadow where something hides the sun, the near figures walking their cycle where the
// crowd stands still, nothing drawn once the crowd stops, and a frame (shadows included) that
// allocates nothing once the crowd has been drawn.
#include "engine/render/crowd_drawer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/time.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/scene/mesh_renderer.h"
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
        light = sun->AddComponent<Light>();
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
    Light* light = nullptr;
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

// Under a roof that hides the sun from the whole Mataf, the figures at each level read darker with
// shadows on than with them off, and the roof casts the same shadow on them either way round.
TEST_F(CrowdView, EveryLevelOfTheCrowdLiesInTheShadowOfARoof) {
    crowd->count = 300;
    root->SetActive(true);
    light->shadows = true;
    light->shadowRadius = 80;
    GameObject* roof = world.createObject("Roof");
    roof->transform().localPosition = {0, 9, 0};
    roof->transform().localScale = {400, 0.5f, 400};
    roof->AddComponent<MeshRenderer>();
    const Vec3 sky(kSky.r, kSky.g, kSky.b);
    // The mean red of the lower half's pixels that are not sky in `lit`, in `lit` and in `shaded`.
    const auto means = [&](const Pixels& lit, const Pixels& shaded) {
        double a = 0, b = 0;
        std::size_t n = 0;
        for (std::size_t i = std::size_t(lit.width) * std::size_t(lit.height / 2) * 4; i < lit.rgba.size(); i += 4) {
            const Vec3 c(lit.rgba[i] / 255.0f, lit.rgba[i + 1] / 255.0f, lit.rgba[i + 2] / 255.0f);
            if (glm::length(c - sky) < 0.05f) continue;
            a += lit.rgba[i], b += shaded.rgba[i], ++n;
        }
        return std::pair{n ? a / double(n) : 0.0, n ? b / double(n) : 0.0};
    };
    const struct {
        const char* level;
        int nearCount, midCount, farCount;
    } cases[] = {{"near", 1000, 0, 0}, {"middle", 0, 1000, 0}, {"far", 0, 0, 1000}, {"dots", 0, 0, 0}};
    for (const auto& c : cases) {
        crowd->nearCount = c.nearCount;
        crowd->midCount = c.midCount;
        crowd->farCount = c.farCount;
        crowd->nearDistance = crowd->midDistance = crowd->farDistance = 1000;
        renderer->setOptions({.shadows = false});
        renderer->draw(world, window->drawableSize());
        const Pixels lit = readPixels(window->drawableSize());
        renderer->setOptions({});
        renderer->draw(world, window->drawableSize());
        const Pixels shaded = readPixels(window->drawableSize());
        const auto [sunlit, shadowed] = means(lit, shaded);
        EXPECT_GT(sunlit, 20.0) << c.level << ": the crowd is in view";
        EXPECT_LT(shadowed, sunlit * 0.8) << c.level;
    }
}

// The near figures move their limbs as time goes on while the crowd's places stay where they
// are (the frame long past the crowd's last step), and the same moment draws the same picture.
TEST_F(CrowdView, TheNearFiguresWalkTheirCycleInPlaceOfTheCrowdsSteps) {
    crowd->count = 300;
    crowd->nearCount = 1000;
    crowd->midCount = crowd->farCount = 0;
    crowd->nearDistance = 1000;
    root->SetActive(true);
    for (int k = 0; k < 10; ++k) world.frame(0.05f);
    const double still = Time::time + 1.0;
    const auto at = [&](double t) {
        Time::time = t;
        renderer->draw(world, window->drawableSize());
        return readPixels(window->drawableSize()).rgba;
    };
    const auto changed = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size(); i += 4) n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    };
    const std::vector<std::uint8_t> first = at(still);
    EXPECT_GT(levels().nearAll(), 100);
    EXPECT_EQ(changed(first, at(still)), 0u) << "the same moment";
    EXPECT_GT(changed(first, at(still + 0.2)), 500u) << "a fifth of a second on";
    Time::time = still - 1.0;
}

TEST_F(CrowdView, AFrameOfTheCrowdAllocatesNothingOnceItHasBeenDrawn) {
    if (!testing::AllocationCount::counting()) GTEST_SKIP() << "allocations are not counted in this build";
    root->SetActive(true);
    // Its shadows included.
    light->shadows = true;
    for (int k = 0; k < 3; ++k) {
        world.frame(0.05f);
        renderer->draw(world, window->drawableSize());
    }
    // llvmpipe compiles a variant of a shader on this thread the first time a draw's state is
    // seen (an agent coming close enough for the fine meshes, say): the frame counted is one
    // whose draws have been seen.
    testing::AllocationCount allocations;
    renderer->draw(world, window->drawableSize());
    EXPECT_GT(renderer->lastFrame().drawCalls, 3);
    EXPECT_GT(renderer->lastFrame().shadowCasters, 3);
    EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
}  // namespace qv::render
