// The animation types in the registry. Timelines and controllers are data assets read by the
// strict loader and then checked as a whole (key order, spans, states named by transitions);
// a problem stops the load with the file and the JSON path of the entry, and in scene data
// leaves an empty one in its place.
#include "engine/scene/anim/register_types.h"

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/data_root.h"
#include "engine/scene/anim/animator.h"
#include "engine/scene/anim/timeline_player.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace qv {
namespace {

// The strict reader first, then the record's own check.
template <class T, class Check>
void registerCheckedAsset(const std::string& name, Check check) {
    // The loader returns null with `error` set when the check fails, and an asset only when both
    // the reader and the check have passed it. `check` is copied into the lambda because the
    // loader runs long after this function has returned.
    registerAssetLoader<T>([name, check](const std::string& path, std::string& error) -> std::shared_ptr<T> {
        // Looked up at load time and used without a null test, so the record of T must be
        // registered before the first asset of that type is loaded.
        const RecordInfo* info = TypeRegistry::instance().record(typeid(T));
        std::shared_ptr<void> read = assets::readDataAsset(*info, path, error);
        if (!read) return nullptr;
        // The reader hands back an untyped pointer. The cast is valid because the record info it
        // worked from is the one registered for T, and the result shares ownership with `read`.
        auto asset = std::static_pointer_cast<T>(read);
        const std::string file = assets::displayPath(assets::dataPath("assets/" + path + ".json"));
        std::string why;
        // `why` is appended straight after "$.fields.", so a check has to begin its message with
        // the path of the entry inside the record: one starting with "states" comes out as
        // "$.fields.states".
        if (!check(*asset, why)) {
            error = file + ": $.fields." + why;
            return nullptr;
        }
        // Decided at compile time: a record type with a `source` member remembers the file it came
        // from, and one without it still compiles. It is set only after the check, so a check
        // cannot rely on it.
        if constexpr (requires { asset->source; }) asset->source = file;
        return asset;
    });
    // A broken file costs the scene only what it held: nothing valid is empty, so the empty
    // record stands in for it (a timeline that ends as it starts, a figure that stands still).
    registerAssetStandIn<T>([] { return std::make_shared<T>(); });
}

// Records are entered from the inside out, keys and spans before the tracks that hold them and the
// tracks before Timeline. The strings are the names used in data files, so renaming one breaks the
// files that use it, even if the C++ member keeps its name.
void registerTimelines() {
    using namespace anim;
    // Each pair ties a name to the number of its enumerator; reordering the C++ enumeration means
    // changing the numbers here too.
    registerEnum<Interpolation>("Interpolation", {{"Linear", 0}, {"Smooth", 1}});
    registerEnum<PostPlayback>("PostPlayback", {{"Revert", 0}, {"Active", 1}, {"Inactive", 2}, {"LeaveAsIs", 3}});
    registerRecord<TransformKey>("TransformKey")
        .field("time", &TransformKey::time)
        .field("position", &TransformKey::position)
        .field("rotation", &TransformKey::rotation)
        .field("interpolation", &TransformKey::interpolation);
    registerRecord<TransformTrack>("TransformTrack")
        .field("target", &TransformTrack::target)
        .field("keys", &TransformTrack::keys);
    registerRecord<ClipSpan>("ClipSpan")
        .field("start", &ClipSpan::start)
        .field("clip", &ClipSpan::clip)
        .field("duration", &ClipSpan::duration)
        .field("speed", &ClipSpan::speed)
        .field("loop", &ClipSpan::loop)
        .field("fadeIn", &ClipSpan::fadeIn);
    registerRecord<AnimationTrack>("AnimationTrack")
        .field("target", &AnimationTrack::target)
        .field("clips", &AnimationTrack::clips);
    registerRecord<ActiveSpan>("ActiveSpan").field("start", &ActiveSpan::start).field("end", &ActiveSpan::end);
    registerRecord<ActivationTrack>("ActivationTrack")
        .field("target", &ActivationTrack::target)
        .field("spans", &ActivationTrack::spans)
        .field("postPlayback", &ActivationTrack::postPlayback);
    // A cue refers to its function by hook name only. Nothing here tests that the name is bound,
    // since TimelineHooks::bind may run at any time before the cue is reached.
    registerRecord<Cue>("Cue")
        .field("time", &Cue::time)
        .field("hook", &Cue::hook)
        .field("number", &Cue::number)
        .field("text", &Cue::text);
    registerRecord<CueTrack>("CueTrack").field("name", &CueTrack::name).field("cues", &CueTrack::cues);
    registerRecord<Timeline>("Timeline")
        .field("duration", &Timeline::duration)
        .field("transformTracks", &Timeline::transformTracks)
        .field("animationTracks", &Timeline::animationTracks)
        .field("activationTracks", &Timeline::activationTracks)
        .field("cueTracks", &Timeline::cueTracks);
    registerCheckedAsset<Timeline>("Timeline", prepareTimeline);

    registerEnum<TimelineWrapMode>("TimelineWrapMode", {{"None", 0}, {"Loop", 1}});
    // `object` is marked Required while `track` is not.
    registerRecord<TimelineBinding>("TimelineBinding")
        .field("track", &TimelineBinding::track)
        .field("object", &TimelineBinding::object, Required);
    using P = TimelinePlayer;
    // The playing state, time and duration are exposed through getters without a setter; playback
    // is changed through Play, Pause and Stop.
    registerType<P>("TimelinePlayer")
        .field("timeline", &P::timeline, Required)
        .field("playOnAwake", &P::playOnAwake)
        .field("wrapMode", &P::wrapMode)
        .field("bindings", &P::bindings)
        .readOnly<bool>("isPlaying", [](const P& p) { return p.isPlaying(); })
        .readOnly<bool>("isPaused", [](const P& p) { return p.isPaused(); })
        .readOnly<double>("time", [](const P& p) { return p.time(); })
        .readOnly<double>("duration", [](const P& p) { return p.duration(); })
        .method("Play", &P::Play)
        .method("Pause", &P::Pause)
        .method("Stop", &P::Stop);
}

// Follows the same inside-out order as the timelines: parameters, states and conditions, then
// transitions, then the controller that holds them.
void registerAnimators() {
    using namespace anim;
    registerRecord<AnimatorParameter>("AnimatorParameter")
        .field("name", &AnimatorParameter::name)
        .field("value", &AnimatorParameter::value);
    // `clip` is a name, not an asset reference, because the same controller can drive figures with
    // different clips. Whether a figure has the clip is found out only when its Animator builds
    // the machine, which logs the states left without one.
    registerRecord<AnimatorState>("AnimatorState")
        .field("name", &AnimatorState::name)
        .field("clip", &AnimatorState::clip)
        .field("speed", &AnimatorState::speed)
        .field("loop", &AnimatorState::loop);
    registerRecord<AnimatorCondition>("AnimatorCondition")
        .field("parameter", &AnimatorCondition::parameter)
        .field("value", &AnimatorCondition::value);
    registerRecord<AnimatorTransition>("AnimatorTransition")
        .field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("exitTime", &AnimatorTransition::exitTime)
        .field("duration", &AnimatorTransition::duration);
    registerRecord<AnimatorController>("AnimatorController")
        .field("parameters", &AnimatorController::parameters)
        .field("states", &AnimatorController::states)
        .field("defaultState", &AnimatorController::defaultState)
        .field("transitions", &AnimatorController::transitions);
    registerCheckedAsset<AnimatorController>("AnimatorController", validateController);

    using A = Animator;
    // Unlike the player's timeline, `controller` is not marked Required: an Animator without one
    // still works for timelines, which supply the pose themselves.
    registerType<A>("Animator")
        .field("controller", &A::controller)
        .field("speed", &A::speed)
        .readOnly<std::string>("currentState", [](const A& a) { return a.currentState(); })
        .readOnly<bool>("isInTransition", [](const A& a) { return a.isInTransition(); })
        .readOnly<std::string>("shownClip", [](const A& a) { return a.shownClip(); })
        .method("SetBool", &A::SetBool)
        .method("GetBool", &A::GetBool)
        .method("Play", &A::Play)
        .method("CrossFade", &A::CrossFade);
}

}  // namespace

void registerAnimTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerTimelines();
    registerAnimators();
}

}  // namespace qv
