// TimelinePlayer: passes over the timeline, the tracks applied at a time, and cues fired once.
#include "engine/scene/anim/timeline_player.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace qv {

// Plays one timeline at a time: start looks up each track's target once and keeps the results in
// vectors parallel to the tracks, evaluate applies the state at a given time to those targets, and
// fireCues calls the hooks of the cues passed. onUpdate moves the playhead, then evaluates, then
// fires cues, so a hook finds the scene already posed for the new time. A pass that ends without
// looping, a Stop and a restart all go through finish, which settles the activation targets. A
// problem is logged once for each key, because told_ is only ever added to.
void TimelinePlayer::tellOnce(const std::string& key, const std::string& text) {
    if (told_.insert(key).second) log::error("TimelinePlayer on '" + gameObject()->path() + "': " + text);
}

GameObject* TimelinePlayer::resolve(const std::string& name, const char* kind, std::size_t track) {
    GameObject* found = nullptr;
    bool bound = false;
    for (const TimelineBinding& b : bindings)
        if (b.track == name) {
            found = b.object.get();
            // A matching binding settles the lookup even when its object is gone: found stays null
            // and the name is not tried as a path.
            bound = true;
            break;
        }
    if (!bound) {
        if (name.starts_with("/"))
            found = World::current().findByPath(name);
        else if (Transform* t = transform().Find(name))
            found = t->gameObject();
    }
    if (found) return found;
    // Where the track is written, so that a name mistyped in the file is found in the file.
    std::string at;
    if (!playingTimeline_->source.empty())
        at = " (" + playingTimeline_->source + ": $.fields." + kind + "Tracks[" + std::to_string(track) + "].target)";
    // The key holds the name but not the kind, so a missing target named by both a transform and
    // an activation track gives one line.
    tellOnce("target:" + name, std::string("the ") + kind + " track '" + name +
                                   "' has no object: bind one to it, or put one at that path below this object" + at);
    return nullptr;
}

void TimelinePlayer::Play() {
    // Only a pause of the same asset resumes. A Play while already playing, or after timeline was
    // swapped, begins a new pass at 0.
    if (paused_ && timeline == playingTimeline_) {
        paused_ = false;
        playing_ = true;
        return;
    }
    start();
}

void TimelinePlayer::Pause() {
    if (!playing_) return;
    // finish is not run here, so activation targets keep their mid-pass state until the pass
    // resumes or is stopped.
    playing_ = false;
    paused_ = true;
}

void TimelinePlayer::Stop() {
    if (!playing_ && !paused_) return;
    finish();
    time_ = 0;
}

void TimelinePlayer::start() {
    // A pass already under way ends first, so that what it reverts to stays what it found.
    if (playing_ || paused_) finish();
    if (!timeline) return tellOnce("timeline", "there is no timeline to play");
    // Set before the resolve calls, which read its source for their messages. The separate pointer
    // keeps the pass on this asset if the timeline field changes midway.
    playingTimeline_ = timeline;
    const anim::Timeline& tl = *playingTimeline_;
    transformTargets_.clear();
    animationTargets_.clear();
    activationTargets_.clear();
    activeBefore_.clear();
    for (std::size_t i = 0; i < tl.transformTracks.size(); ++i)
        transformTargets_.emplace_back(resolve(tl.transformTracks[i].target, "transform", i));
    for (std::size_t i = 0; i < tl.animationTracks.size(); ++i)
        animationTargets_.emplace_back(resolve(tl.animationTracks[i].target, "animation", i));
    for (std::size_t i = 0; i < tl.activationTracks.size(); ++i) {
        GameObject* o = resolve(tl.activationTracks[i].target, "activation", i);
        activationTargets_.emplace_back(o);
        // Recorded before evaluate(0) shows or hides anything. A missing target adds false, which
        // keeps the indexes in step with the tracks.
        activeBefore_.push_back(o && o->activeSelf());
    }
    playing_ = true;
    paused_ = false;
    time_ = 0;
    evaluate(0);
    fireCues(0, 0, true);
    // A pass of no length (the empty timeline that stands in for a broken file) ends as it
    // starts, looped or not, so that whatever waits for its end goes on.
    if (playing_ && !(tl.duration > 0)) finish();
}

void TimelinePlayer::finish() {
    // Cleared before any SetActive: if that switches off this player's own object and onDisable
    // runs, Stop sees both flags false and returns instead of entering finish again.
    playing_ = false;
    paused_ = false;
    if (!playingTimeline_) return;
    const auto& tracks = playingTimeline_->activationTracks;
    for (std::size_t i = 0; i < tracks.size() && i < activationTargets_.size(); ++i) {
        GameObject* o = activationTargets_[i].get();
        if (!o) continue;
        switch (tracks[i].postPlayback) {
            case anim::PostPlayback::Revert:
                o->SetActive(activeBefore_[i]);
                break;
            case anim::PostPlayback::Active:
                o->SetActive(true);
                break;
            case anim::PostPlayback::Inactive:
                o->SetActive(false);
                break;
            case anim::PostPlayback::LeaveAsIs:
                break;
        }
    }
}

void TimelinePlayer::evaluate(double t) {
    const anim::Timeline& tl = *playingTimeline_;
    for (std::size_t i = 0; i < tl.transformTracks.size(); ++i) {
        GameObject* o = transformTargets_[i].get();
        if (!o) continue;
        const anim::TransformSample s = anim::sampleTransform(tl.transformTracks[i], t);
        o->transform().localPosition = s.position;
        o->transform().localRotation = s.rotation;
    }
    for (std::size_t i = 0; i < tl.animationTracks.size(); ++i) {
        GameObject* o = animationTargets_[i].get();
        if (!o) continue;
        Animator* animator = o->GetComponent<Animator>();
        const anim::AnimationTrack& track = tl.animationTracks[i];
        if (!animator) {
            tellOnce("animator:" + track.target, "the animation track '" + track.target + "' plays clips on '" +
                                                     o->path() + "', which has no Animator");
            continue;
        }
        auto clip = [&](const std::string& name) {
            anim::ClipPtr c = animator->findClip(name);
            if (!c) tellOnce("clip:" + name, "the clip '" + name + "' is not one of '" + o->path() + "''s clips");
            return c;
        };
        // A clip that is not found counts as 0 seconds long here.
        const anim::ClipSample s = anim::sampleClips(
            track, t, [&](const std::string& name) { return clip(name) ? clip(name)->length() : 0.0; });
        if (s.span < 0) continue;
        Animator::TimelineSample sample;
        sample.clip = clip(track.clips[s.span].clip);
        sample.time = s.time;
        if (s.previous >= 0) sample.previous = clip(track.clips[s.previous].clip);
        sample.previousTime = s.previousTime;
        sample.previousWeight = s.previousWeight;
        animator->setTimelineSample(std::move(sample));
    }
    for (std::size_t i = 0; i < tl.activationTracks.size(); ++i) {
        GameObject* o = activationTargets_[i].get();
        const bool want = anim::activeAt(tl.activationTracks[i], t);
        if (o && o->activeSelf() != want) o->SetActive(want);
    }
}

void TimelinePlayer::fireCues(double from, double to, bool fromIncluded) {
    // Hooks may stop this player or swap its timeline: the cues come from the one being played.
    std::shared_ptr<anim::Timeline> tl = playingTimeline_;
    anim::cuesBetween(*tl, from, to, fromIncluded, [&](const anim::CueTrack&, const anim::Cue& cue) {
        CueEvent event{cue.hook, cue.number, cue.text, cue.time, this};
        const bool bound = TimelineHooks::call(event);
        // A missing hook is reported only when cueFired has no listener either, since a listener
        // alone can handle the cue.
        if (!bound && cueFired.size() == 0)
            tellOnce("hook:" + cue.hook, "a cue calls the hook '" + cue.hook + "', which nothing has bound");
        cueFired.emit(event);
    });
}

void TimelinePlayer::onEnable() {
    if (playOnAwake) Play();
}

void TimelinePlayer::onUpdate() {
    if (!playing_) return;
    const double duration = playingTimeline_->duration;
    const double from = time_;
    const double to = time_ + double(Time::deltaTime);
    if (to < duration) {
        // Moved before the hooks run, so time() read in a hook gives the new position, and a Stop
        // made there leaves it at 0.
        time_ = to;
        evaluate(to);
        fireCues(from, to, false);
        return;
    }
    // The end of a pass: what the timeline holds at its end, and its last cues.
    time_ = duration;
    evaluate(duration);
    fireCues(from, duration, false);
    // One of the last cues may have stopped or paused the player. After a pause time_ stays at
    // duration, so the first update after resuming comes back here and then loops or finishes.
    if (!playing_) return;
    if (wrapMode == TimelineWrapMode::Loop) {
        // The overshoot carries into the next pass: with a duration of 10, a time of 9.9 and a
        // step of 0.3, to is 10.2 and the new pass stands at 0.2. Its cues start from 0 with 0
        // included, as no earlier call of this pass covered them.
        time_ = std::fmod(to - duration, duration);
        evaluate(time_);
        fireCues(0, time_, true);
        return;
    }
    finish();
}

void TimelinePlayer::onDisable() {
    Stop();
}

}  // namespace qv
