// The video player as a rite meets it: the counter and states before, during and after a clip,
// the same in every decode mode; the picture the clock reached; the clip's sound in the mixer;
// which camera shows it; and every unplayable file ending in one error line at frame 0.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/camera.h"
#include "engine/scene/register_types.h"
#include "engine/scene/video/video_player.h"
#include "engine/scene/world.h"
#include "engine/video/decode_mode.h"
#include "tests/engine/services/video/video_fixtures.h"

namespace qv {
namespace {

using video::DecodeMode;
constexpr float kFrame = 1.0f / 60.0f;

struct ModeScope {
    explicit ModeScope(DecodeMode m) : before(video::decodeMode()) { video::setDecodeMode(m); }
    ~ModeScope() { video::setDecodeMode(before); }
    DecodeMode before;
};

struct PlayerWorld {
    PlayerWorld() {
        Time::reset();
        log::setEchoToStderr(false);
        player = world.createObject("VedioCamera")->AddComponent<VideoPlayer>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    World world;
    VideoPlayer* player;
};

struct Seen {
    std::int64_t frame;
    bool playing;
    bool finished;
    bool operator==(const Seen&) const = default;
};

// What a caller polling each frame sees: Prepare, a few frames, Play, then past the end.
std::vector<Seen> playThrough(DecodeMode mode, const char* file) {
    ModeScope scope(mode);
    PlayerWorld w;
    std::vector<Seen> seen;
    auto look = [&] { seen.push_back({w.player->frame(), w.player->isPlaying(), w.player->isFinished()}); };
    w.player->clip = test::fixtureClip(file);
    w.player->Prepare();
    w.frames(1);
    look();
    w.player->Play();
    look();
    for (int i = 0; i < 130; ++i) {
        w.frames(1);
        look();
    }
    return seen;
}

TEST(VideoPlayer, CountsFramesBeforeDuringAndAfterAClip) {
    const std::vector<Seen> seen = playThrough(DecodeMode::CountOnly, "red_blue.mp4");
    // Prepared but not playing, then playing from frame 0.
    EXPECT_EQ(seen[0], (Seen{0, false, false}));
    EXPECT_EQ(seen[1], (Seen{0, true, false}));
    // 10 fps on a 60 Hz clock: a new frame every sixth engine frame.
    EXPECT_EQ(seen[1 + 5].frame, 0);
    EXPECT_EQ(seen[1 + 6].frame, 1);
    EXPECT_EQ(seen[1 + 60].frame, 10);
    EXPECT_EQ(seen[1 + 119], (Seen{19, true, false}));
    // Two seconds after Play the clip has ended and rests on its last frame.
    EXPECT_EQ(seen[1 + 120], (Seen{19, false, true}));
    EXPECT_EQ(seen.back(), (Seen{19, false, true}));
}

TEST(VideoPlayer, EveryDecodeModeReachesTheSameStates) {
    for (const char* file : {"red_blue.mp4", "silent.webm"}) {
        SCOPED_TRACE(file);
        const std::vector<Seen> counted = playThrough(DecodeMode::CountOnly, file);
        EXPECT_EQ(playThrough(DecodeMode::FrameExact, file), counted);
    }
}

TEST(VideoPlayer, StopPlayAndAnotherClipStartAgainFromFrameZero) {
    PlayerWorld w;
    w.player->clip = test::fixtureClip("red_blue.mp4");
    w.player->Play();
    w.frames(150);
    ASSERT_TRUE(w.player->isFinished());
    // Play after the end starts the clip again.
    w.player->Play();
    EXPECT_TRUE(w.player->isPlaying());
    EXPECT_EQ(w.player->frame(), 0);
    w.frames(30);
    EXPECT_EQ(w.player->frame(), 5);
    // Pause holds the counter; Play goes on from there.
    w.player->Pause();
    w.frames(30);
    EXPECT_FALSE(w.player->isPlaying());
    EXPECT_EQ(w.player->frame(), 5);
    w.player->Play();
    w.frames(6);
    EXPECT_EQ(w.player->frame(), 6);
    // Stop, another clip, Prepare: nothing plays and the counter is back at 0.
    w.player->Stop();
    EXPECT_EQ(w.player->frame(), 0);
    EXPECT_FALSE(w.player->isPrepared());
    w.player->clip = test::fixtureClip("silent.webm");
    w.player->Prepare();
    w.frames(10);
    EXPECT_TRUE(w.player->isPrepared());
    EXPECT_FALSE(w.player->isPlaying());
    EXPECT_EQ(w.player->frame(), 0);
    // Changing the clip while playing takes effect at the next Play.
    w.player->Play();
    w.frames(60);
    w.player->clip = test::fixtureClip("red_blue.mp4");
    w.player->Play();
    EXPECT_EQ(w.player->frame(), 0);
    EXPECT_TRUE(w.player->isPlaying());
}

TEST(VideoPlayer, ShowsThePictureTheClockReachedAndPlaysTheSound) {
    ModeScope scope(DecodeMode::FrameExact);
    PlayerWorld w;
    w.player->clip = test::fixtureClip("red_blue.mp4");
    w.player->Play();
    ASSERT_TRUE(w.player->picture()) << "the first picture is there as soon as the clip is open";
    EXPECT_EQ(w.player->picture()->number, 0);
    ASSERT_TRUE(w.player->sound());
    EXPECT_TRUE(w.player->sound()->isPlaying());
    EXPECT_EQ(w.player->sound()->clip()->frequency(), 16000);
    const std::uint64_t first = w.player->pictureSerial();
    w.frames(30);
    EXPECT_EQ(w.player->picture()->number, 5);
    EXPECT_TRUE(test::middleIs(*w.player->picture(), 255, 0, 0));
    EXPECT_NE(w.player->pictureSerial(), first);
    w.frames(60);
    EXPECT_EQ(w.player->picture()->number, 15);
    EXPECT_TRUE(test::middleIs(*w.player->picture(), 0, 0, 255));
    // An inactive player's sound is silent and its clock stands still.
    w.player->gameObject()->SetActive(false);
    w.frames(30);
    EXPECT_EQ(w.player->frame(), 15);
    w.player->gameObject()->SetActive(true);
    w.frames(60);
    EXPECT_TRUE(w.player->isFinished());
    EXPECT_EQ(w.player->picture()->number, 19);
    EXPECT_FALSE(w.player->sound()->isPlaying());
}

TEST(VideoPlayer, AWindowNeverWaitsForTheDecoder) {
    ModeScope scope(DecodeMode::RealTime);
    PlayerWorld w;
    w.player->clip = test::fixtureClip("red_blue.mp4");
    w.player->Play();
    EXPECT_TRUE(w.player->isPlaying()) << "playing while the clip opens";
    EXPECT_EQ(w.player->frame(), 0);
    // Frames on something like a real clock, until the clip has played (bounded, for a stuck worker).
    for (int i = 0; i < 2000 && !w.player->isFinished(); ++i) {
        w.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(w.player->isFinished());
    EXPECT_EQ(w.player->frame(), 19);
    ASSERT_TRUE(w.player->picture());
    EXPECT_LE(w.player->picture()->number, 19);
}

TEST(VideoPlayer, UnplayableFilesEndInOneErrorLineAtFrameZero) {
    for (DecodeMode mode : {DecodeMode::CountOnly, DecodeMode::RealTime, DecodeMode::FrameExact}) {
        for (const test::BrokenVideo& b : test::brokenVideos()) {
            SCOPED_TRACE(std::string(video::describe(mode)) + ", " + b.name);
            ModeScope scope(mode);
            PlayerWorld w;
            log::Capture capture;
            w.player->clip = std::make_shared<video::VideoClip>("media/video/" + b.name + ".mp4", b.file);
            w.player->Play();
            for (int i = 0; i < 400 && !w.player->isFinished(); ++i) {
                w.frames(1);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            w.frames(5);
            EXPECT_TRUE(w.player->isFinished());
            EXPECT_TRUE(w.player->hasFailed());
            EXPECT_FALSE(w.player->isPlaying());
            EXPECT_EQ(w.player->frame(), 0);
            EXPECT_EQ(w.player->picture(), nullptr);
            const auto lines = capture.lines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, log::Level::Error);
            const std::string& text = lines[0].text;
            EXPECT_EQ(
                text.rfind(
                    "VideoPlayer on '/VedioCamera': the clip 'media/video/" + b.name + ".mp4' cannot be played: ", 0),
                0u)
                << text;
            EXPECT_NE(text.find(b.why), std::string::npos) << text;
        }
    }
}

TEST(VideoPlayer, NoClipAtAllIsOneErrorLineToo) {
    PlayerWorld w;
    log::Capture capture;
    w.player->Play();
    w.frames(3);
    EXPECT_TRUE(w.player->hasFailed());
    EXPECT_EQ(w.player->frame(), 0);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.containsError("no clip is set"));
}

TEST(VideoPlayer, AClipCutShortKeepsItsLastPictureUntilItsTimeIsUp) {
    ModeScope scope(DecodeMode::FrameExact);
    PlayerWorld w;
    log::Capture capture;
    w.player->clip = test::fixtureClip("cut_pictures.mp4");
    w.player->Play();
    w.frames(90);
    EXPECT_EQ(w.player->frame(), 15);
    EXPECT_EQ(w.player->picture()->number, 9);
    w.frames(40);
    EXPECT_TRUE(w.player->isFinished());
    EXPECT_FALSE(w.player->hasFailed());
    EXPECT_EQ(w.player->frame(), 19);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.containsError("ends after 10 of its 20 frames"));
}

TEST(VideoPlayer, ShowsOnItsTargetCameraOrItsOwnWhileItHoldsAClip) {
    World world;
    Camera* own = world.createObject("VedioCamera")->AddComponent<Camera>();
    VideoPlayer* player = own->gameObject()->AddComponent<VideoPlayer>();
    Camera* other = world.createObject("Screen")->AddComponent<Camera>();
    EXPECT_EQ(VideoPlayer::shownOn(*own), nullptr) << "no clip: the camera shows the scene";
    player->clip = test::fixtureClip("red_blue.mp4");
    player->Prepare();
    EXPECT_EQ(VideoPlayer::shownOn(*own), player);
    EXPECT_EQ(VideoPlayer::shownOn(*other), nullptr);
    player->targetCamera = other;
    EXPECT_EQ(VideoPlayer::shownOn(*own), nullptr);
    EXPECT_EQ(VideoPlayer::shownOn(*other), player);
    player->gameObject()->SetActive(false);
    EXPECT_EQ(VideoPlayer::shownOn(*other), nullptr);
}

TEST(VideoPlayer, SceneDataNamesClipsWithoutOpeningThem) {
    registerSceneTypes();
    assets::setDataRoot(QV_FIXTURES_DIR);
    // A missing video must not keep a scene from loading; it is told when played.
    auto clip = Resources::Load<video::VideoClip>("video/not_there.mp4");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "not_there");
    auto real = Resources::Load<video::VideoClip>("video/red_blue.mp4");
    ASSERT_TRUE(real);
    video::VideoInfo info;
    std::string error;
    EXPECT_TRUE(real->info(info, error)) << error;
    EXPECT_EQ(info.frameCount, 20);
    assets::setDataRoot("");
    assets::clearAssetCache();
}

}  // namespace
}  // namespace qv
