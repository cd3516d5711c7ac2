// The rites' video manager on the real video player, counting frames as a headless run does:
// when FinshedVedio reads true (only while a played clip rests at its end, or once the guide
// voice of a clip that cannot be played has finished), what playing and skipping a video do to
// the cameras and the movement controls, and loading a clip without playing it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/app/rites/rites_test_world.h"

namespace qv::apptest {
namespace {

class VideosTest : public RitesTest {
protected:
    VideosTest() { registries(); }

    std::size_t errors(const log::Capture& capture) {
        std::size_t n = 0;
        for (const log::Line& line : capture.lines()) n += line.level == log::Level::Error;
        return n;
    }
};

// red_blue.mp4: 20 frames at 10 per second, 2 s; silent.webm: the same pictures in VP9.
TEST_F(VideosTest, FinishedOnlyWhileAPlayedClipRestsAtItsEnd) {
    app::VediosManager* videos = videosOf({"red_blue.mp4", "silent.webm"});
    EXPECT_FALSE(videos->FinshedVedio()) << "before anything has played";

    struct Step {
        const char* what;
        int play;  // the video to play first, or -1
        double seconds;
        bool finished;
        bool playing;
    };
    const Step steps[] = {
        {"video 0 playing", 0, 1.0, false, true},
        {"video 0 at its end", -1, 1.1, true, false},
        {"video 0 resting at its end", -1, 1.0, true, false},
        {"video 1 started", 1, 0.0, false, true},
        {"video 1 playing", -1, 1.5, false, true},
        {"video 1 at its end", -1, 0.6, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.play >= 0) videos->PlayVedio(s.play);
        runFor(s.seconds);
        EXPECT_EQ(videos->FinshedVedio(), s.finished);
        EXPECT_EQ(player->isPlaying(), s.playing);
        EXPECT_EQ(videos->currentVedio, s.play >= 0 ? s.play : videos->currentVedio);
        // Playing shows the video camera alone and hides the movement controls.
        EXPECT_TRUE(vedioCamera->activeSelf());
        EXPECT_FALSE(tps->activeSelf());
        EXPECT_FALSE(freeCamera->activeSelf());
        EXPECT_FALSE(controls->activeSelf());
        EXPECT_EQ(Camera::drawn()->gameObject(), vedioCamera);
    }
    EXPECT_EQ(player->frame(), 19);

    // Skipping stops the clip and gives the view back; the controls are the rite's to restore.
    videos->SkipVedio();
    frames(1);
    EXPECT_FALSE(videos->FinshedVedio());
    EXPECT_EQ(player->frame(), 0);
    EXPECT_FALSE(vedioCamera->activeSelf());
    EXPECT_TRUE(tps->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
}

TEST_F(VideosTest, SetVideoLoadsAClipWithoutPlayingItOrSwitchingViews) {
    app::VediosManager* videos = videosOf({"red_blue.mp4", "silent.webm"});
    videos->PlayVedio(0);
    runFor(2.5);
    ASSERT_TRUE(videos->FinshedVedio());
    videos->SkipVedio();

    videos->setVideo(1);
    runFor(3);
    EXPECT_EQ(videos->currentVedio, 1);
    EXPECT_EQ(player->clip, videos->videos[1]);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(videos->FinshedVedio());
    EXPECT_TRUE(tps->activeSelf());
    EXPECT_FALSE(vedioCamera->activeSelf());

    // An index outside the list is told and changes nothing.
    log::Capture capture;
    videos->PlayVedio(2);
    videos->setVideo(-1);
    EXPECT_EQ(errors(capture), 2u);
    EXPECT_TRUE(capture.containsError("there is no video 2 (videos holds 2)"));
    EXPECT_EQ(videos->currentVedio, 1);
    EXPECT_EQ(player->clip, videos->videos[1]);
    EXPECT_TRUE(tps->activeSelf());
}

// A clip that cannot be played must not hold the rite on an empty video camera for ever: it is
// taken as seen once the guide voice played with it has finished (at once without one).
TEST_F(VideosTest, AClipThatCannotBePlayedIsOneErrorLineAndEndsWithItsGuideVoice) {
    struct Case {
        int video;
        const char* reason;
        bool voice;  // its guide voice plays with it
    };
    app::VediosManager* videos = videosOf({"red_blue.mp4", "garbage.mp4", "missing.mp4"});
    GuideVoice voice = makeGuideVoice(world, 4, 2.0);
    for (const Case& c :
         {Case{1, "cannot be played", true}, Case{1, "cannot be played", false}, Case{2, "does not exist", true}}) {
        SCOPED_TRACE(std::string(videos->videos[c.video]->path()) + (c.voice ? " with its guide voice" : " alone"));
        videos->setVideo(c.video);
        frames(2);
        EXPECT_FALSE(videos->FinshedVedio()) << "only loaded, never played";

        log::Capture capture;
        videos->PlayVedio(c.video);
        if (c.voice) voice.player->PlayByIndex(c.video);
        frames(1);
        EXPECT_EQ(errors(capture), 1u);
        EXPECT_TRUE(capture.containsError(c.reason));
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->frame(), 0);
        EXPECT_TRUE(vedioCamera->activeSelf());
        EXPECT_EQ(videos->FinshedVedio(), !c.voice);
        runFor(2.1);
        EXPECT_TRUE(videos->FinshedVedio());

        // The next clip plays as if nothing had happened.
        videos->PlayVedio(0);
        frames(1);
        EXPECT_FALSE(videos->FinshedVedio());
        EXPECT_TRUE(player->isPlaying());
        videos->SkipVedio();
    }
}

}  // namespace
}  // namespace qv::apptest
