// A video on its camera, drawn offscreen as a user would see it: the picture of the frame the
// clock reached fills the view letterboxed in the camera's background colour, the scene in front
// of that camera does not show through, a picture goes up to the GPU once, and a stopped player
// gives the view back to the scene.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/video_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/video/video_player.h"
#include "engine/scene/world.h"
#include "engine/video/decode_mode.h"
#include "tests/engine/render/offscreen_window.h"
#include "tests/engine/services/video/video_fixtures.h"

namespace qv::render {
namespace {

TEST(Letterbox, KeepsThePicturesShapeCentredInTheView) {
    struct Case {
        int width, height;
        PixelSize view;
        PictureRect expected;
    };
    const Case cases[] = {
        {64, 48, {640, 360}, {80, 0, 480, 360}},      // 4:3 in 16:9: bars left and right
        {1280, 720, {640, 360}, {0, 0, 640, 360}},    // the same shape fills the view
        {1280, 720, {640, 480}, {0, 60, 640, 360}},   // 16:9 in 4:3: bars above and below
        {720, 1280, {640, 360}, {218, 0, 203, 360}},  // a phone held upright
        {0, 720, {640, 360}, {}},                     // nothing to place
        {1280, 720, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(letterbox(c.width, c.height, c.view), c.expected);
    }
}

class VideoRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEchoToStderr(false);
        video::setDecodeMode(video::DecodeMode::FrameExact);
        Time::reset();
        std::string error;
        window = openOffscreenWindow(error);
        ASSERT_TRUE(window) << error;
        scene = std::make_unique<SceneRenderer>();
        videos = std::make_unique<VideoRenderer>();
        videos->attachTo(*scene);

        GameObject* cam = world.createObject("VedioCamera");
        cam->AddComponent<Camera>()->backgroundColor = Color{0, 0, 0, 1};
        player = cam->AddComponent<VideoPlayer>();
        // A white wall right in front of the video camera.
        GameObject* wall = world.createObject("Wall");
        wall->transform().localPosition = {0, 0, 3};
        wall->transform().localScale = {20, 20, 1};
        wall->AddComponent<MeshRenderer>()->material = {Color{1, 1, 1, 1}, false};
    }
    void TearDown() override {
        videos.reset();
        scene.reset();
        video::setDecodeMode(video::DecodeMode::CountOnly);
    }
    Pixels draw() {
        scene->draw(world, window->drawableSize());
        return readPixels(window->drawableSize());
    }
    static Vec3 at(const Pixels& p, int x, int y) {
        const std::size_t i = (std::size_t(y) * p.width + x) * 4;
        return Vec3(p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]);
    }
    static void expectNear(Vec3 seen, Vec3 wanted, const char* where) {
        EXPECT_LE(glm::length(seen - wanted), 30.0f)
            << where << ": saw (" << seen.r << ", " << seen.g << ", " << seen.b << ")";
    }

    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<VideoRenderer> videos;
    World world;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoRendererTest, ThePictureFillsTheViewLetterboxedAndHidesTheScene) {
    expectNear(at(draw(), 320, 180), {255, 255, 255}, "the wall, before any clip");
    player->clip = test::fixtureClip("red_blue.mp4");
    player->Play();
    for (int i = 0; i < 30; ++i) world.frame(1 / 60.f);
    Pixels p = draw();
    expectNear(at(p, 320, 180), {255, 0, 0}, "the red half of the clip");
    expectNear(at(p, 100, 20), {255, 0, 0}, "the picture's top left");
    // 64x48 in 640x360: the picture is 480 wide, with bars of 80 on each side.
    expectNear(at(p, 40, 180), {0, 0, 0}, "the left bar");
    expectNear(at(p, 600, 180), {0, 0, 0}, "the right bar");
    const std::uint64_t uploads = videos->uploads();
    draw();
    EXPECT_EQ(videos->uploads(), uploads) << "the same picture is not uploaded again";

    for (int i = 0; i < 60; ++i) world.frame(1 / 60.f);
    expectNear(at(draw(), 320, 180), {0, 0, 255}, "the blue half of the clip");
    EXPECT_EQ(videos->uploads(), uploads + 1);

    player->Stop();
    expectNear(at(draw(), 320, 180), {255, 255, 255}, "the wall again, once the video is stopped");
}

}  // namespace
}  // namespace qv::render
