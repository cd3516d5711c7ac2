// Timelines as data: what prepareTimeline refuses, the duration it works out, and what each
// kind of track holds at a time: keyframed transforms, shown spans, clip spans with their
// fade-ins, and the cues between two times.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/timeline.h"

namespace qv::anim {
namespace {

using I = Interpolation;

// The timeline the tests below share, built anew at each call so that one may spoil its copy. The
// duration is left unset for prepareTimeline to work out. The latest time written here is the last
// transform key, at 6 s.
Timeline walkToTheStone() {
    Timeline t;
    t.transformTracks = {
        {"Pilgrim",
         {{0, {0, 0, 0}, {0, 0, 0}, I::Linear}, {4, {0, 0, 8}, {0, 90, 0}, I::Smooth}, {6, {2, 0, 8}, {0, 90, 0}}}}};
    // The walk covers 0 to 4 s and loops. The raised hand starts where it ends, with a fade-in of
    // 0.5 s.
    t.animationTracks = {{"Pilgrim", {{0, "walk", 4, 1, true, 0}, {4, "raise_hand", 0, 1, false, 0.5}}}};
    t.activationTracks = {{"Marker", {{1, 2}, {3, 5}}, PostPlayback::Revert}};
    // Both tracks have a cue at 5 s, which the cue test needs to check the order within one
    // moment.
    t.cueTracks = {{"voice", {{0, "GuideVoice", 4, ""}, {5, "GuideVoice", 5, ""}}},
                   {"text", {{5, "Caption", 1, "takbir"}}}};
    return t;
}

TEST(Timeline, RefusesWhatCannotBePlayedWithWhereItIs) {
    struct Case {
        const char* why;
        std::function<void(Timeline&)> spoil;
    };
    // Several cases sit on the edge of the rule: two keys both at 4 s, two clips both starting at
    // 0, and a span ending at 1 where it starts. Equal times are refused there, not just reversed
    // ones. Where two entries clash over their order, the message names the later one.
    const Case cases[] = {
        {"transformTracks[0].target: a track needs the name or path",
         [](auto& t) { t.transformTracks[0].target = ""; }},
        {"transformTracks[0].keys: a transform track needs at least one key",
         [](auto& t) { t.transformTracks[0].keys.clear(); }},
        {"transformTracks[0].keys[1].time: keys must be in time order, 4 s comes after 4 s",
         [](auto& t) { t.transformTracks[0].keys[0].time = 4; }},
        {"transformTracks[0].keys[0].time: a time must be 0 or more",
         [](auto& t) { t.transformTracks[0].keys[0].time = -1; }},
        {"animationTracks[0].clips[1].start: clips must be in time order",
         [](auto& t) { t.animationTracks[0].clips[1].start = 0; }},
        {"animationTracks[0].clips[0].clip: a span needs the name of the clip",
         [](auto& t) { t.animationTracks[0].clips[0].clip = ""; }},
        {"animationTracks[0].clips[0].speed: must be above 0",
         [](auto& t) { t.animationTracks[0].clips[0].speed = 0; }},
        {"activationTracks[0].spans[0].end: a span must end after it starts",
         [](auto& t) { t.activationTracks[0].spans[0].end = 1; }},
        {"activationTracks[0].spans[1].start: spans must be in time order and not overlap",
         [](auto& t) { t.activationTracks[0].spans[1].start = 1.5; }},
        {"cueTracks[1].cues[0].hook: a cue needs the name of the hook",
         [](auto& t) { t.cueTracks[1].cues[0].hook = ""; }},
        {"duration: something in the timeline happens at 6 s, after its end at 5 s", [](auto& t) { t.duration = 5; }},
        {"duration: the timeline has nothing that lasts", [](auto& t) { t = Timeline{}; }},
    };
    for (const Case& c : cases) {
        Timeline t = walkToTheStone();
        // Spoiled before it is prepared, and on a fresh timeline, so no case sees another's
        // damage.
        c.spoil(t);
        std::string error;
        EXPECT_FALSE(prepareTimeline(t, error)) << c.why;
        EXPECT_EQ(error.rfind(c.why, 0), 0u) << error;
    }
}

TEST(Timeline, LastsUntilItsLastThingUnlessToldOtherwise) {
    Timeline t = walkToTheStone();
    std::string error;
    ASSERT_TRUE(prepareTimeline(t, error)) << error;
    // The last transform key at 6 s outlasts the shown spans and the cues, which end at 5 s.
    EXPECT_DOUBLE_EQ(t.duration, 6.0);
    Timeline longer = walkToTheStone();
    // A duration set beforehand is kept if nothing happens after it; the spoiled case with 5 s
    // shows the other side.
    longer.duration = 20;
    ASSERT_TRUE(prepareTimeline(longer, error)) << error;
    EXPECT_DOUBLE_EQ(longer.duration, 20.0);
}

TEST(Timeline, TransformKeysAndShownSpansAtATime) {
    Timeline t = walkToTheStone();
    std::string error;
    ASSERT_TRUE(prepareTimeline(t, error)) << error;
    const TransformTrack& walk = t.transformTracks[0];
    struct Case {
        double time;
        Vec3 position;
        float yaw;
    };
    // At 2 s the linear segment from 0 to 4 s is half done: z = 4 and yaw = 45. The smooth segment
    // after it is sampled only at its ends, so its curve is not tested here. At 7 s, past the last
    // key, the last pose is held.
    const Case cases[] = {
        {0, {0, 0, 0}, 0}, {2, {0, 0, 4}, 45}, {4, {0, 0, 8}, 90}, {6, {2, 0, 8}, 90}, {7, {2, 0, 8}, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const TransformSample s = sampleTransform(walk, c.time);
        EXPECT_NEAR(glm::length(s.position - c.position), 0, 1e-4);
        // The yaw is read back from where the forward vector points, with 0 along +z and 90 along
        // +x. This avoids comparing quaternions, where two of opposite sign mean the same
        // rotation.
        const Vec3 facing = s.rotation * kForward;
        EXPECT_NEAR(glm::degrees(std::atan2(facing.x, facing.z)), c.yaw, 1e-3);
    }
    // The span [1, 2) and [3, 5): shown from each start up to its end.
    const ActivationTrack& marker = t.activationTracks[0];
    // Each start is probed at the exact time and found shown; each end, at 2 and 5, is already
    // hidden.
    const std::pair<double, bool> shown[] = {{0.99, false}, {1, true}, {1.99, true}, {2, false}, {3, true}, {5, false}};
    for (auto [time, active] : shown) EXPECT_EQ(activeAt(marker, time), active) << time;
}

TEST(Timeline, ClipSpansPlayTheirClipsAndFadeIntoOneAnother) {
    Timeline t = walkToTheStone();
    std::string error;
    ASSERT_TRUE(prepareTimeline(t, error)) << error;
    // Stands in for the clips themselves: sampling needs just their lengths, asked for by name.
    auto length = [](const std::string& clip) { return clip == "walk" ? 1.5 : 2.0; };
    const AnimationTrack& track = t.animationTracks[0];
    // The walk loops through its 1.5 s clip for the 4 s of its span.
    ClipSample s = sampleClips(track, 3.5, length);
    // 3.5 s is two full loops of 1.5 s plus 0.5 s.
    EXPECT_EQ(s.span, 0);
    EXPECT_NEAR(s.time, 0.5, 1e-9);
    // The first span has no fade-in and nothing before it, so no weight may go to a previous clip.
    EXPECT_LT(s.previousWeight, 1e-9);
    // A quarter second into the raised hand's half-second fade, the walk still has half.
    s = sampleClips(track, 4.25, length);
    EXPECT_EQ(s.span, 1);
    EXPECT_NEAR(s.time, 0.25, 1e-9);
    EXPECT_EQ(s.previous, 0);
    // The walk keeps looping beyond the end of its own span while it fades out: 4.25 - 2 * 1.5 =
    // 1.25.
    EXPECT_NEAR(s.previousTime, 1.25, 1e-9);
    EXPECT_NEAR(s.previousWeight, 0.5, 1e-6);
    // A span of duration 0 lasts its clip once through; after it, no span.
    EXPECT_EQ(sampleClips(track, 5.9, length).span, 1);
    // The raised hand starts at 4 s and its clip lasts 2 s, so the span ends at 6 s, and that
    // moment is already outside it. An index of -1 means no span.
    EXPECT_EQ(sampleClips(track, 6.0, length).span, -1);
    EXPECT_EQ(spanLength(track.clips[1], 2.0), 2.0);
}

TEST(Timeline, CuesBetweenTwoTimesInTimeOrder) {
    Timeline t = walkToTheStone();
    std::string error;
    ASSERT_TRUE(prepareTimeline(t, error)) << error;
    // Lists the cues of one step as "track:number" in the order they arrive. The end of the step
    // always counts; `included` decides whether a cue exactly at its start counts as well.
    auto fired = [&](double from, double to, bool included) {
        std::string out;
        cuesBetween(t, from, to, included, [&](const CueTrack& track, const Cue& cue) {
            out += (out.empty() ? "" : " ") + track.name + ":" + std::to_string(cue.number);
        });
        return out;
    };
    EXPECT_EQ(fired(0, 0, true), "voice:4") << "a cue at the start fires when the pass starts";
    EXPECT_EQ(fired(0, 4.9, false), "") << "and not again";
    EXPECT_EQ(fired(4.9, 5, false), "voice:5 text:1") << "cues of one time in track order";
    // Since a step owns its end and not its start, steps laid end to end fire the cue at 5 s once.
    EXPECT_EQ(fired(5, 6, false), "") << "a cue at the end of one step does not fire in the next";
    EXPECT_EQ(fired(0, 6, true), "voice:4 voice:5 text:1") << "a long step fires everything it passes";
}

}  // namespace
}  // namespace qv::anim
