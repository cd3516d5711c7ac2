// Audio source state on the engine clock: a mixer with no device, advanced frame by frame as
// the headless runner does.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace qv::audio {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// GoogleTest builds a new fixture for each test, so every test begins with one stopped source that
// has no clip yet, on a mixer of its own.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { log::setEchoToStderr(false); }

    // Frames of the engine clock, as the frame loop calls the hook.
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) mixer.advance(kFrame);
    }

    // The mixer has to be declared before the source: members are built in this order and
    // destroyed in reverse, and the source joins the mixer when built and leaves it when
    // destroyed.
    Mixer mixer;
    // One second at 44.1 kHz, so a frame is 735 samples.
    AudioClipPtr clip = AudioClip::create("guide", 44100, 1, 44100);
    AudioSource source{mixer};
};

TEST_F(AudioSourceTest, SourcesJoinAndLeaveTheirMixer) {
    // The fixture's own source is already counted here.
    EXPECT_EQ(mixer.sourceCount(), 1u);
    {
        AudioSource other(mixer);
        EXPECT_EQ(mixer.sourceCount(), 2u);
    }
    EXPECT_EQ(mixer.sourceCount(), 1u);
}

TEST_F(AudioSourceTest, PlayAdvancesTimeInSecondsAndSamples) {
    source.setClip(clip);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 0);
    // 30 frames of 735 samples make 22050, half of the clip.
    runFrames(30);
    EXPECT_NEAR(source.time(), 0.5, 1e-9);
    EXPECT_EQ(source.timeSamples(), 22050);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndPlayOrUnPauseResumesThere) {
    source.setClip(clip);
    source.play();
    runFrames(12);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Twelve frames brought the time to 0.2 s. If the pause did not hold, these twenty would take
    // it to about 0.53 s.
    runFrames(20);
    EXPECT_NEAR(source.time(), 0.2, 1e-9);
    // Play on a paused source resumes, as the progress panel's play button expects.
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2, 1e-9);
    // Six more frames add 0.1 s to the held 0.2 s, which shows that play() resumed and did not
    // restart.
    runFrames(6);
    source.pause();
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3, 1e-9);
}

TEST_F(AudioSourceTest, PlayOnAPlayingOrStoppedSourceStartsFromTheBeginning) {
    source.setClip(clip);
    source.play();
    runFrames(30);
    // Unlike play() on a paused source, play() on a running one goes back to sample 0.
    source.play();
    EXPECT_EQ(source.timeSamples(), 0);
    EXPECT_TRUE(source.isPlaying());
    runFrames(6);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    EXPECT_EQ(source.time(), 0.0);
    source.play();
    EXPECT_EQ(source.timeSamples(), 0);
}

TEST_F(AudioSourceTest, PauseAndUnPauseOnlyActOnTheMatchingState) {
    source.setClip(clip);
    // A pause before any play must leave no mark, or the unPause after it would start a source
    // nobody played.
    source.pause();
    EXPECT_FALSE(source.isPaused());
    source.unPause();
    EXPECT_FALSE(source.isPlaying());
    source.play();
    // unPause on a running source must neither stop it nor pause it.
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, ANonLoopingSourceEndsAfterWaitingAsLongAsTheClip) {
    source.setClip(clip);
    source.play();
    // Sixty frames of 1/60 s add up to a hair under one second in floating point.
    runFrames(59);
    // 59 frames are about 0.983 s, still inside the clip. The sixtieth has to count as the end
    // even though the summed time may fall just short of 1.0.
    EXPECT_TRUE(source.isPlaying());
    runFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_EQ(source.timeSamples(), 0);
    // Time stays put once stopped.
    runFrames(5);
    EXPECT_EQ(source.timeSamples(), 0);
}

TEST_F(AudioSourceTest, ALoopingSourceWraps) {
    source.setClip(clip);
    source.setLoop(true);
    source.play();
    // 90 frames are 1.5 s, so one full pass of the clip is taken off and 0.5 s remains.
    runFrames(90);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, 1e-6);
    // Stopping loop mid-way lets it end at the next end of the clip.
    source.setLoop(false);
    // From 0.5 s, thirty frames reach the end of the clip again, and this time the source stops
    // there.
    runFrames(30);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AMutedSourceStillPlaysAndAdvances) {
    source.setClip(clip);
    source.setMute(true);
    source.play();
    runFrames(15);
    EXPECT_TRUE(source.mute());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25, 1e-9);
    source.setMute(false);
    EXPECT_FALSE(source.mute());
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceHoldsItsTimeUntilEnabledAgain) {
    source.setClip(clip);
    source.play();
    runFrames(6);
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Without the hold these frames would move the time from 0.1 s to 0.6 s.
    runFrames(30);
    EXPECT_NEAR(source.time(), 0.1, 1e-9);
    // Enabling is enough to go on from the held time; no second play() is needed.
    source.setEnabled(true);
    EXPECT_TRUE(source.isPlaying());
    runFrames(6);
    EXPECT_NEAR(source.time(), 0.2, 1e-9);
}

TEST_F(AudioSourceTest, PlayWithNoClipDoesNothingAndLogsNothing) {
    // The capture opens before play(), so a line logged by play() or by the frames after it would
    // be caught.
    log::Capture cap;
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    runFrames(3);
    EXPECT_TRUE(cap.lines().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
    source.setClip(clip);
    source.play();
    runFrames(10);
    // The new clip differs in length, channels and rate, so a position kept from the old one would
    // mean nothing: sample 7350 lies far beyond its 100 frames.
    auto other = AudioClip::create("other", 100, 2, 8000);
    source.setClip(other);
    EXPECT_EQ(source.clip(), other);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.timeSamples(), 0);
}

TEST_F(AudioSourceTest, TimeCanBeSetInsideTheClipOnly) {
    source.setClip(clip);
    source.play();
    // 0.75 s at 44100 Hz is sample 33075, and going the other way sample 441 is 0.01 s.
    source.setTime(0.75);
    EXPECT_EQ(source.timeSamples(), 33075);
    source.setTimeSamples(441);
    EXPECT_NEAR(source.time(), 0.01, 1e-12);
    log::Capture cap;
    // The end is exclusive: 1.0 s is the clip's full length and is refused just like a negative
    // time. A refused value leaves the position at 441.
    for (double bad : {-0.1, 1.0, 5.0}) {
        source.setTime(bad);
        EXPECT_EQ(source.timeSamples(), 441) << bad;
    }
    // The last valid sample is 44099, so 44100 is one too far.
    source.setTimeSamples(44100);
    EXPECT_EQ(source.timeSamples(), 441);
    // Three refused setTime calls and one refused setTimeSamples call log one line each.
    EXPECT_EQ(cap.lines().size(), 4u);
    EXPECT_TRUE(cap.containsError("outside the clip \"guide\""));
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
    // The pairs are the volume given and the volume kept: one inside the range, one above it and
    // one below.
    for (auto [given, kept] : {std::pair{0.5f, 0.5f}, {1.5f, 1.0f}, {-2.0f, 0.0f}}) {
        source.setVolume(given);
        EXPECT_EQ(source.volume(), kept);
    }
}

}  // namespace
}  // namespace qv::audio
