// The mix the device thread asks for: rate conversion, channel layout, gain, sums and ends.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/audio/audio_source.h"

namespace qv::audio {
namespace {

// Renders `frames` stereo frames at `rate` from the mixer.
std::vector<float> render(Mixer& mixer, int frames, int rate) {
    // Two values per frame, left then right. The fill of 123 lies outside the output range, so a
    // value that render() failed to write would stand out in every comparison.
    std::vector<float> out(2 * static_cast<std::size_t>(frames), 123.0f);
    mixer.render(out.data(), frames, rate);
    return out;
}

AudioClipPtr monoClip(std::vector<float> values, int rate) {
    return AudioClip::fromInterleaved("clip", 1, rate, std::move(values));
}

TEST(Mixer, SilenceWithoutPlayingSources) {
    Mixer mixer;
    AudioSource idle(mixer);
    // Having a clip is not enough to be heard; this source is never played.
    idle.setClip(monoClip({0.5f, 0.5f}, 48000));
    EXPECT_EQ(render(mixer, 4, 48000), std::vector<float>(8, 0.0f));
}

TEST(Mixer, MonoGoesToBothSidesAtTheSourceVolume) {
    Mixer mixer;
    AudioSource s(mixer);
    s.setClip(monoClip({0.8f, -0.4f, 0.2f, 0.6f}, 48000));
    s.setVolume(0.5f);
    s.play();
    // 0.8 and -0.4 at volume 0.5 give 0.4 and -0.2 on both sides. Halving a float is exact here,
    // so plain equality holds.
    EXPECT_EQ(render(mixer, 2, 48000), (std::vector<float>{0.4f, 0.4f, -0.2f, -0.2f}));
    EXPECT_EQ(s.timeSamples(), 2);
}

TEST(Mixer, StereoKeepsItsSides) {
    Mixer mixer;
    AudioSource s(mixer);
    s.setClip(AudioClip::fromInterleaved("st", 2, 48000, {0.1f, -0.1f, 0.2f, -0.2f}));
    s.play();
    EXPECT_EQ(render(mixer, 2, 48000), (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f}));
}

TEST(Mixer, ResamplesLinearlyFromTheClipRate) {
    Mixer mixer;
    AudioSource s(mixer);
    // 24 kHz played at 48 kHz: every other output frame lies halfway between two clip frames.
    s.setClip(monoClip({0.0f, 0.4f, 0.8f, 0.4f}, 24000));
    s.play();
    // Each output frame moves half a clip frame. Output frame 3 reads position 1.5, midway between
    // 0.4 and 0.8, which gives 0.6.
    const std::vector<float> out = render(mixer, 6, 48000);
    const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.6f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], expected[i]) << i;
    }
    // The time counts clip frames, not output frames: 6 output frames at half a step each make 3.
    EXPECT_EQ(s.timeSamples(), 3);
    // 48 kHz played at 24 kHz skips every other frame.
    AudioSource fast(mixer);
    // The first source is still playing at clip frame 3, so it must stop or its samples would be
    // added to those of the second.
    s.stop();
    fast.setClip(monoClip({0.1f, 0.2f, 0.3f, 0.4f}, 48000));
    fast.play();
    // The step is now two clip frames, so the second output frame, whose left value is half[2],
    // reads clip frame 2, which is 0.3.
    const std::vector<float> half = render(mixer, 2, 24000);
    EXPECT_FLOAT_EQ(half[0], 0.1f);
    EXPECT_FLOAT_EQ(half[2], 0.3f);
}

TEST(Mixer, AMutedSourceIsSilentButMovesOn) {
    Mixer mixer;
    AudioSource s(mixer);
    s.setClip(monoClip(std::vector<float>(100, 0.5f), 24000));
    s.setMute(true);
    s.play();
    EXPECT_EQ(render(mixer, 20, 48000), std::vector<float>(40, 0.0f));
    // 20 output frames at 48 kHz last as long as 10 clip frames at 24 kHz.
    EXPECT_EQ(s.timeSamples(), 10);
}

TEST(Mixer, SourcesAddUpAndTheSumIsClamped) {
    Mixer mixer;
    AudioSource a(mixer), b(mixer);
    a.setClip(monoClip({0.3f, 0.7f}, 48000));
    b.setClip(monoClip({0.2f, 0.7f}, 48000));
    a.play();
    b.play();
    const std::vector<float> out = render(mixer, 2, 48000);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // 0.7 + 0.7 would be 1.4, and the sum is held at 1.0. The first frame, 0.5, stays as it is.
    EXPECT_FLOAT_EQ(out[2], 1.0f);
}

TEST(Mixer, ANonLoopingClipEndsInsideTheBufferAndALoopingOneWraps) {
    Mixer mixer;
    AudioSource once(mixer), looped(mixer);
    // Each clip sounds on one side only, so a single buffer shows both sources without their
    // samples mixing.
    once.setClip(AudioClip::fromInterleaved("o", 2, 48000, {0.1f, 0, 0.1f, 0, 0.1f, 0}));
    looped.setClip(AudioClip::fromInterleaved("l", 2, 48000, {0, 0.25f, 0, 0.5f}));
    looped.setLoop(true);
    once.play();
    looped.play();
    const std::vector<float> out = render(mixer, 5, 48000);
    // Left: the one-shot clip then silence; right: the looping clip 0.25, 0.5, 0.25, ...
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.25f, 0.1f, 0.5f, 0.1f, 0.25f, 0, 0.5f, 0, 0.25f}));
    EXPECT_FALSE(once.isPlaying());
    // Ending inside a buffer leaves the same state as stop(): not playing, and back at 0.
    EXPECT_EQ(once.timeSamples(), 0);
    EXPECT_TRUE(looped.isPlaying());
    // Five frames through a clip of two wrap twice and leave the position at 1.
    EXPECT_EQ(looped.timeSamples(), 1);
}

TEST(Mixer, DisabledOrPausedSourcesAreSilentAndHoldTheirTime) {
    Mixer mixer;
    AudioSource off(mixer), paused(mixer);
    off.setClip(monoClip(std::vector<float>(10, 0.5f), 48000));
    paused.setClip(monoClip(std::vector<float>(10, 0.5f), 48000));
    off.play();
    off.setEnabled(false);
    paused.play();
    // This render moves the second source to frame 2 before its pause, while the disabled one must
    // stay at 0 although play() was called on it.
    render(mixer, 2, 48000);
    paused.pause();
    EXPECT_EQ(render(mixer, 3, 48000), std::vector<float>(6, 0.0f));
    EXPECT_EQ(off.timeSamples(), 0);
    EXPECT_EQ(paused.timeSamples(), 2);
}

TEST(Mixer, RewrittenSamplesArePlayedAndNaNBecomesSilence) {
    Mixer mixer;
    AudioSource s(mixer);
    auto clip = monoClip({0.1f, 0.1f, 0.1f, 0.1f}, 48000);
    s.setClip(clip);
    s.play();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The samples change after play(), so the mixer has to read the clip's current data. Only
    // three of the four frames are rewritten, the third with NaN.
    ASSERT_TRUE(clip->setData(std::vector<float>{0.9f, 0.9f, nan}, 0));
    const std::vector<float> out = render(mixer, 4, 48000);
    EXPECT_FLOAT_EQ(out[0], 0.9f);
    // A NaN fails both comparisons, so this range check also catches one that reaches the output.
    for (float v : out) EXPECT_TRUE(v >= -1.0f && v <= 1.0f) << v;
}

}  // namespace
}  // namespace qv::audio
