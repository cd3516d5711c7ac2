// Timelines: the checks of prepareTimeline and the sampling of each kind of track.
#include "engine/anim/timeline.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace qv::anim {
namespace {

// Checks a timeline once and then answers, for a given time, where a target is, which clips play,
// whether an object is active and which cues fall due. prepareTimeline must succeed first: it
// builds the position and rotation curves that sampleTransform reads and enforces the time order
// that sampleClips and the curve search depend on. The sampling functions keep nothing between
// calls, so time may jump either way. Cues are moments rather than states, so cuesBetween takes a
// stretch of time instead of a single one.
std::string seconds(double s) {
    std::string t = std::to_string(s);
    // 1.5 arrives as "1.500000" and is cut to "1.5"; 2 is cut to "2." and then loses its point.
    // The point also stops the cut, so the zero of 10 survives.
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
    return t + " s";
}

// Carries the error text and the latest time seen across all the tracks; `end` later supplies or
// tests the timeline's duration.
struct Checker {
    std::string& error;
    double end = 0;  // the latest time anything happens

    bool fail(const std::string& at, const std::string& what) {
        error = at + ": " + what;
        return false;
    }
    bool time(const std::string& at, double t) {
        if (!(t >= 0) || !std::isfinite(t)) return fail(at, "a time must be 0 or more, not " + std::to_string(t));
        end = std::max(end, t);
        return true;
    }
    bool target(const std::string& at, const std::string& t) {
        return !t.empty() || fail(at + ".target", "a track needs the name or path of the object it moves");
    }
};

// With speed 2, 1.5 s into the span is 3 s of clip: a 2 s clip is then sampled at 1 s when looping
// and at its end when not. A clip without length is sampled at 0, which also keeps a zero out of
// fmod.
double clipTime(const ClipSpan& span, double since, double clipLength) {
    double t = since * span.speed;
    if (clipLength > 0) t = span.loop ? std::fmod(t, clipLength) : std::min(t, clipLength);
    return clipLength > 0 ? t : 0.0;
}

}  // namespace

bool prepareTimeline(Timeline& tl, std::string& error) {
    Checker c{error};
    for (std::size_t i = 0; i < tl.transformTracks.size(); ++i) {
        TransformTrack& t = tl.transformTracks[i];
        const std::string at = "transformTracks[" + std::to_string(i) + "]";
        if (!c.target(at, t.target)) return false;
        if (t.keys.empty()) return c.fail(at + ".keys", "a transform track needs at least one key");
        // Emptied so that preparing the same timeline again does not append a second set of keys.
        t.positions.clear();
        t.rotations.clear();
        for (std::size_t k = 0; k < t.keys.size(); ++k) {
            const TransformKey& key = t.keys[k];
            const std::string kat = at + ".keys[" + std::to_string(k) + "].time";
            if (!c.time(kat, key.time)) return false;
            // Strictly rising: equal times are refused too. The first key has no neighbour to
            // compare with.
            if (k > 0 && !(key.time > t.keys[k - 1].time))
                return c.fail(kat, "keys must be in time order, " + seconds(key.time) + " comes after " +
                                       seconds(t.keys[k - 1].time));
            t.positions.push_back({key.time, key.position, key.interpolation});
            t.rotations.push_back({key.time, quatFromEulerDegrees(key.rotation), key.interpolation});
        }
    }
    for (std::size_t i = 0; i < tl.animationTracks.size(); ++i) {
        const AnimationTrack& t = tl.animationTracks[i];
        const std::string at = "animationTracks[" + std::to_string(i) + "]";
        if (!c.target(at, t.target)) return false;
        if (t.clips.empty()) return c.fail(at + ".clips", "an animation track needs at least one clip");
        for (std::size_t k = 0; k < t.clips.size(); ++k) {
            const ClipSpan& s = t.clips[k];
            const std::string sat = at + ".clips[" + std::to_string(k) + "]";
            if (!c.time(sat + ".start", s.start)) return false;
            if (k > 0 && !(s.start > t.clips[k - 1].start))
                return c.fail(sat + ".start", "clips must be in time order, " + seconds(s.start) + " comes after " +
                                                  seconds(t.clips[k - 1].start));
            if (s.clip.empty()) return c.fail(sat + ".clip", "a span needs the name of the clip it plays");
            if (!(s.speed > 0) || !std::isfinite(s.speed)) return c.fail(sat + ".speed", "must be above 0");
            if (!(s.duration >= 0) || !std::isfinite(s.duration)) return c.fail(sat + ".duration", "must be 0 or more");
            if (!(s.fadeIn >= 0) || !std::isfinite(s.fadeIn)) return c.fail(sat + ".fadeIn", "must be 0 or more");
            // A span with duration 0 counts only up to its start, because the clip's length is not
            // known here: one that starts at 3 s adds 3.
            c.end = std::max(c.end, s.start + s.duration);
        }
    }
    for (std::size_t i = 0; i < tl.activationTracks.size(); ++i) {
        const ActivationTrack& t = tl.activationTracks[i];
        const std::string at = "activationTracks[" + std::to_string(i) + "]";
        if (!c.target(at, t.target)) return false;
        if (t.spans.empty()) return c.fail(at + ".spans", "an activation track needs at least one span");
        for (std::size_t k = 0; k < t.spans.size(); ++k) {
            const ActiveSpan& s = t.spans[k];
            const std::string sat = at + ".spans[" + std::to_string(k) + "]";
            if (!c.time(sat + ".start", s.start) || !c.time(sat + ".end", s.end)) return false;
            if (!(s.end > s.start)) return c.fail(sat + ".end", "a span must end after it starts");
            // Touching spans pass: with 0..2 and 2..4, activeAt leaves the end out, so at 2 only
            // the second holds.
            if (k > 0 && s.start < t.spans[k - 1].end)
                return c.fail(sat + ".start", "spans must be in time order and not overlap, " + seconds(s.start) +
                                                  " is before the end of the span before it");
        }
    }
    for (std::size_t i = 0; i < tl.cueTracks.size(); ++i) {
        const CueTrack& t = tl.cueTracks[i];
        const std::string at = "cueTracks[" + std::to_string(i) + "]";
        for (std::size_t k = 0; k < t.cues.size(); ++k) {
            const std::string cat = at + ".cues[" + std::to_string(k) + "]";
            if (!c.time(cat + ".time", t.cues[k].time)) return false;
            if (t.cues[k].hook.empty()) return c.fail(cat + ".hook", "a cue needs the name of the hook it calls");
        }
    }
    if (!(tl.duration >= 0) || !std::isfinite(tl.duration)) return c.fail("duration", "must be 0 or more");
    // 0 asks for the duration to be taken from the latest time found. The result is written back,
    // so preparing again checks the tracks against it as a fixed duration.
    if (tl.duration == 0) {
        if (!(c.end > 0))
            return c.fail("duration", "the timeline has nothing that lasts: give its duration or some tracks");
        tl.duration = c.end;
    } else if (c.end > tl.duration) {
        return c.fail("duration", "something in the timeline happens at " + seconds(c.end) + ", after its end at " +
                                      seconds(tl.duration));
    }
    return true;
}

TransformSample sampleTransform(const TransformTrack& track, double time) {
    return {sampleCurve<Vec3>(track.positions, time), sampleRotation(track.rotations, time)};
}

bool activeAt(const ActivationTrack& track, double time) {
    return std::any_of(track.spans.begin(), track.spans.end(),
                       [time](const ActiveSpan& s) { return time >= s.start && time < s.end; });
}

// Without a duration the clip plays through once, even a looping one: 4 s of clip at speed 2 last
// 2 s.
double spanLength(const ClipSpan& span, double clipLength) {
    return span.duration > 0 ? span.duration : clipLength / span.speed;
}

ClipSample sampleClips(const AnimationTrack& track, double time,
                       const std::function<double(const std::string&)>& clipLength) {
    ClipSample out;
    const auto& spans = track.clips;
    int i = -1;
    // Stops at the last span that has started, which relies on the rising starts. A later span
    // therefore cuts off an earlier one that is still running.
    for (std::size_t k = 0; k < spans.size() && spans[k].start <= time; ++k) i = int(k);
    if (i < 0) return out;
    const ClipSpan& s = spans[i];
    const double length = clipLength(s.clip);
    const double since = time - s.start;
    // A single-pose clip without a duration has length 0 and is held until the next span starts,
    // hence the second test.
    if (since >= spanLength(s, length) && spanLength(s, length) > 0) return out;
    out.span = i;
    out.time = clipTime(s, since, length);
    if (s.fadeIn > 0 && since < s.fadeIn) {
        // With fadeIn 0.5, 0.1 s into the span leaves a weight of 0.8 for what came before. It is
        // set even when no earlier span is found below.
        out.previousWeight = static_cast<float>(1.0 - since / s.fadeIn);
        // The span before still plays during the fade if it reaches this one; otherwise the
        // clip fades in over whatever the figure was doing.
        if (i > 0) {
            const ClipSpan& p = spans[i - 1];
            const double plength = clipLength(p.clip);
            // An earlier span that ends exactly at this start counts. Its time runs on past its
            // own end during the fade, so its clip loops or holds its last moment.
            if (p.start + spanLength(p, plength) >= s.start) {
                out.previous = i - 1;
                out.previousTime = clipTime(p, time - p.start, plength);
            }
        }
    }
    return out;
}

// Takes cues after `from` up to and including `to`, so stretches laid end to end, 0 to 1 and then
// 1 to 2, fire a cue at 1 once. fromIncluded adds a cue that lies exactly on `from`, which a first
// stretch starting at 0 needs for a cue at 0.
void cuesBetween(const Timeline& tl, double from, double to, bool fromIncluded,
                 const std::function<void(const CueTrack&, const Cue&)>& fire) {
    std::vector<std::tuple<double, std::size_t, std::size_t>> due;
    for (std::size_t i = 0; i < tl.cueTracks.size(); ++i)
        for (std::size_t k = 0; k < tl.cueTracks[i].cues.size(); ++k) {
            const double t = tl.cueTracks[i].cues[k].time;
            if ((t > from || (fromIncluded && t == from)) && t <= to) due.emplace_back(t, i, k);
        }
    // Sorts by time, then track, then place in the track, so cues due together fire in a fixed
    // order. `fire` must not alter the cue lists, as the entries are indices into them.
    std::sort(due.begin(), due.end());
    for (const auto& [t, i, k] : due) fire(tl.cueTracks[i], tl.cueTracks[i].cues[k]);
}

}  // namespace qv::anim
