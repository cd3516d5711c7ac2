// A timeline: an authored sequence of a few tens of seconds, as plain data read from a data
// asset (docs/data-format.md): tracks of keyframed transforms (a camera, a pilgrim), animation
// clips played on a character by name, spans in which objects are shown, and cues that call a
// named hook at their time (a guide voice). Tracks name their target; the player that plays the
// timeline finds it. prepareTimeline checks the data and readies the curves; the sampling
// functions below say what the timeline holds at a time, and nothing here touches a scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/curve.h"

namespace qv::anim {

struct TransformKey {
    double time = 0;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees, as scene files give them (Z, then X, then Y)
    Interpolation interpolation = Interpolation::Linear;
};

// Moves its target's local position and rotation.
struct TransformTrack {
    std::string target;
    std::vector<TransformKey> keys;

    // Filled by prepareTimeline.
    std::vector<Key<Vec3>> positions;
    std::vector<Key<Quat>> rotations;
};

struct ClipSpan {
    double start = 0;
    std::string clip;
    // Seconds on the timeline; 0: the clip once through at its speed.
    double duration = 0;
    double speed = 1;
    // A clip that ends before its span does starts again, or else holds its last pose.
    bool loop = false;
    // Seconds over which it takes over from the span before it.
    double fadeIn = 0;
};

// Plays clips on its target's Animator; between spans the Animator's own states show.
struct AnimationTrack {
    std::string target;
    std::vector<ClipSpan> clips;
};

struct ActiveSpan {
    double start = 0;
    double end = 0;
};

// What an activation track's target is left as when the timeline ends or stops.
enum class PostPlayback { Revert, Active, Inactive, LeaveAsIs };

// Its target is active inside the spans and inactive outside them while the timeline plays.
struct ActivationTrack {
    std::string target;
    std::vector<ActiveSpan> spans;
    PostPlayback postPlayback = PostPlayback::Revert;
};

struct Cue {
    double time = 0;
    std::string hook;
    int number = 0;
    std::string text;
};

struct CueTrack {
    std::string name;
    std::vector<Cue> cues;
};

struct Timeline {
    // Seconds; 0: where its last key, span or cue ends.
    double duration = 0;
    std::vector<TransformTrack> transformTracks;
    std::vector<AnimationTrack> animationTracks;
    std::vector<ActivationTrack> activationTracks;
    std::vector<CueTrack> cueTracks;
    // The file it was read from, as messages name it; empty for one made in code.
    std::string source;
};

// Checks the timeline, works out its duration and readies its curves. False with `error`
// (the JSON path of the entry and what is wrong) when a track has no target or nothing in it,
// keys or spans are out of time order or overlap, a time is negative or past the end, a span
// ends before it starts, a speed is not above 0, a cue names no hook, or nothing is in it at all.
bool prepareTimeline(Timeline& timeline, std::string& error);

struct TransformSample {
    Vec3 position;
    Quat rotation;
};
TransformSample sampleTransform(const TransformTrack& track, double time);

// Active from each span's start up to (not including) its end.
bool activeAt(const ActivationTrack& track, double time);

// What an animation track plays at `time`: the clip of the span there at its own time, and
// during that span's fade-in the span before it, still going on, with the share that remains
// to it. `clipLength` gives a clip's length by name (for spans of duration 0 and for holding a
// clip's last pose); `span` is -1 when no span covers the time.
struct ClipSample {
    int span = -1;
    double time = 0;
    int previous = -1;
    double previousTime = 0;
    float previousWeight = 0;  // the current span has the rest
};
ClipSample sampleClips(const AnimationTrack& track, double time,
                       const std::function<double(const std::string&)>& clipLength);
// How long a span lasts on the timeline once its clip's length is known.
double spanLength(const ClipSpan& span, double clipLength);

// Calls `fire` for each cue of every track with a time in (from, to], or [from, to] when
// `fromIncluded`, in time order (cues of one time in track order).
void cuesBetween(const Timeline& timeline, double from, double to, bool fromIncluded,
                 const std::function<void(const CueTrack&, const Cue&)>& fire);

}  // namespace qv::anim
