// The rites' media as "Makka" sets them up: each of the six scripted animations plays in the
// Haram through its own camera for 10 to 40 seconds and ends with its callback, every clip it
// plays on its figures their own; each of the four videos plays on the video camera and ends;
// the garment panel's buttons reach the garments, which drape on screen, and the clothing video.
#include <gtest/gtest.h>

#include <string>

#include "app/rites/AnimationBlendShapeManager.h"
#include "app/rites/AnimationSceneManager.h"
#include "app/rites/BlendAnimPanel.h"
#include "app/rites/VediosManager.h"
#include "engine/core/log.h"
#include "engine/scene/anim/timeline_player.h"
#include "engine/scene/camera.h"
#include "engine/scene/skinned_mesh_renderer.h"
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
        // Every clip the timeline plays on a figure is one of the figure's own.
        EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0].text;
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
    // As the clothing rite shows the Ihram model: the garments' own blend shapes, before the
    // Ihram model's own camera.
    log::Capture capture;
    world.findByPath("/Pilgrims/Eharamcharacter")->SetActive(true);
    frames(1);
    EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0].text;
    EXPECT_EQ(Camera::drawn()->gameObject(), world.findByPath("/Pilgrims/Eharamcharacter/IhramCamera"));
    EXPECT_EQ(app::AnimationBlendShapeManager::instance->redda->blendShapeCount, 3);
    EXPECT_EQ(app::AnimationBlendShapeManager::instance->ezar->blendShapeCount, 9);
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
    // The rida' unfolds on screen: its "folded" shape falls a step a frame from 100.
    auto* rida = world.findByPath("/Pilgrims/Eharamcharacter/Garments/redda")->GetComponent<SkinnedMeshRenderer>();
    frames(10);
    EXPECT_EQ(rida->GetBlendShapeName(2), "rida_folded");
    EXPECT_FLOAT_EQ(rida->GetBlendShapeWeight(2), 91.0f);

    ASSERT_TRUE(h.click(panel + "/EhramButton"));
    EXPECT_EQ(app::VediosManager::instance->currentVedio, 2);
    EXPECT_TRUE(app::VediosManager::instance->videoPlayer->isPlaying());
}

}  // namespace
}  // namespace qv::apptest
