// The rites' media as "Makka" sets them up: each of the six scripted animations plays in the
// Haram through its own camera for 10 to 40 seconds and ends with its callback, telling no
// more than that its stand-in figures have no clips; each of the four videos plays on the video
// camera and ends; the garment panel's buttons reach the garments and the clothing video.
#include <gtest/gtest.h>

#include <string>

#include "app/rites/AnimationBlendShapeManager.h"
#include "app/rites/AnimationSceneManager.h"
#include "app/rites/BlendAnimPanel.h"
#include "app/rites/VediosManager.h"
#include "engine/core/log.h"
#include "engine/scene/anim/timeline_player.h"
#include "engine/scene/camera.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {
namespace {

using app::AnimationSceneManager;

class MakkaRitesTest : public ShellTest {
protected:
    MakkaRitesTest() {
        startManagers();
        // The stored language, which the gameplay scene's settings read again.
        prefs::global().setInt(app::GameConstant::LanguageKey, 1);
        openMakka(app::PlayType::Umraa, 0, 1);
    }

    static bool within(const GameObject* o, const GameObject* root) {
        for (; o; o = o->parent())
            if (o == root) return true;
        return false;
    }
};

TEST_F(MakkaRitesTest, EachAnimationPlaysThroughItsOwnCameraAndEndsWithItsCallback) {
    AnimationSceneManager& manager = *AnimationSceneManager::instance;
    ASSERT_EQ(manager.playebale.size(), 6u);
    ASSERT_EQ(manager.animationObject.size(), 6u);
    ASSERT_EQ(manager.TimeLineClips.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        GameObject* object = manager.animationObject[i].get();
        TimelinePlayer* player = manager.playebale[i].get();
        SCOPED_TRACE(object->path());
        EXPECT_EQ(player->gameObject(), object);
        EXPECT_EQ(player->timeline, manager.TimeLineClips[i]);
        const double length = player->duration();
        EXPECT_GE(length, 10.0);
        EXPECT_LE(length, 40.0);

        log::Capture capture;
        int calls = 0;
        manager.ActiveAnimation(i, true, [&] { ++calls; });
        frames(1);
        ASSERT_NE(Camera::drawn(), nullptr);
        GameObject* camera = Camera::drawn()->gameObject();
        EXPECT_TRUE(within(camera, object)) << "drawn through " << camera->path();
        const Vec3 from = camera->transform().position();
        runFor(length / 2);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_EQ(Camera::drawn()->gameObject(), camera);
        EXPECT_GT(glm::length(camera->transform().position() - from), 0.5f) << "the camera moves with the act";
        runFor(length / 2 + 0.1);
        EXPECT_EQ(calls, 1);
        for (const auto& o : manager.animationObject) EXPECT_FALSE(o->activeSelf());
        // The stand-in figures have no Animator yet: one line for each figure, nothing else.
        for (const log::Line& line : capture.lines()) {
            EXPECT_EQ(line.level, log::Level::Error);
            EXPECT_NE(line.text.find("which has no Animator"), std::string::npos) << line.text;
        }
        EXPECT_GE(capture.lines().size(), 1u);
        EXPECT_LE(capture.lines().size(), 2u);
    }
}

TEST_F(MakkaRitesTest, EachVideoPlaysOnTheVideoCameraAndEnds) {
    app::VediosManager& videos = *app::VediosManager::instance;
    ASSERT_EQ(videos.videos.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(videos.videos[i]->path());
        log::Capture capture;
        videos.PlayVedio(i);
        frames(1);
        EXPECT_EQ(Camera::drawn()->gameObject(), world.findByPath("/Cameras/VedioCamera"));
        EXPECT_FALSE(world.findByPath("/HaramCanvas/ControlsPanel")->activeSelf());
        EXPECT_TRUE(videos.videoPlayer->isPlaying());
        EXPECT_FALSE(videos.FinshedVedio());
        runFor(videos.videoPlayer->length());
        EXPECT_TRUE(videos.FinshedVedio());
        EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0].text;
    }
    videos.SkipVedio();
    EXPECT_EQ(Camera::drawn()->gameObject(), world.findByPath("/Cameras/TpsCamera"));
}

TEST_F(MakkaRitesTest, TheGarmentPanelReachesTheGarmentsAndTheClothingVideo) {
    // As the clothing rite shows the Ihram model; its garments have no blend shapes yet.
    log::Capture capture;
    world.findByPath("/Pilgrims/Eharamcharacter")->SetActive(true);
    EXPECT_TRUE(capture.containsError("Garments/redda: the object has no mesh with blend shapes"));
    world.findByPath("/HaramCanvas/Maps/MapMaleEnglish")->SetActive(false);
    world.findByPath("/HaramCanvas/EhramAnimationPanel")->SetActive(true);
    frames(1);
    const std::string panel = "/HaramCanvas/EhramAnimationPanel";
    ASSERT_TRUE(h.click(panel + "/nextButton"));
    ASSERT_TRUE(h.click(panel + "/nextButton"));
    ASSERT_TRUE(h.click(panel + "/previoisButton"));
    EXPECT_EQ(world.findByPath(panel)->GetComponent<app::BlendAnimPanel>()->index, 0);
    const app::AnimationBlendShape& redda = *app::AnimationBlendShapeManager::instance->redda;
    EXPECT_EQ(redda.currentIndex, 2);
    EXPECT_TRUE(redda.activeAnim);

    ASSERT_TRUE(h.click(panel + "/EhramButton"));
    EXPECT_EQ(app::VediosManager::instance->currentVedio, 2);
    EXPECT_TRUE(app::VediosManager::instance->videoPlayer->isPlaying());
}

}  // namespace
}  // namespace qv::apptest
