// The timeline player component: plays its timeline asset when its object is activated (unless
// playOnAwake is off) and stops when it is deactivated, on the engine clock (the simulated clock
// headless). While it plays it moves the transform tracks' targets, plays the animation tracks'
// clips on their targets' Animators, shows and hides the activation tracks' targets, and calls
// the hook of each cue once as the playhead passes it (TimelineHooks, and cueFired). At the end
// it stops by itself (wrapMode None) or starts the next pass (Loop); a timeline of no length
// ends as it starts. Activation targets are left as their tracks say. A track's target is the object a binding of the
// track's name gives, else the object at the track's name as a path below the player's object ("/..." from the scene
// root). Leans on engine/anim/timeline.h and the Animator.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/anim/timeline_hooks.h"
#include "engine/scene/component.h"

namespace qv {

class GameObject;

enum class TimelineWrapMode { None, Loop };

// Gives a track's target in scene data, so that the scene loader checks that it exists.
struct TimelineBinding {
    std::string track;
    Ref<GameObject> object;
};

class TimelinePlayer : public Component {
public:
    // Editor data.
    std::shared_ptr<anim::Timeline> timeline;
    bool playOnAwake = true;
    TimelineWrapMode wrapMode = TimelineWrapMode::None;
    std::vector<TimelineBinding> bindings;

    // From the start (or, when paused, from where it paused).
    void Play();
    void Pause();
    // Stops, puts the time back to 0 and leaves activation targets as their tracks say.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    double duration() const { return timeline ? timeline->duration : 0.0; }

    // Each cue as it fires, after its hook.
    Signal<const CueEvent&> cueFired;

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void start();
    void finish();
    void evaluate(double t);
    void fireCues(double from, double to, bool fromIncluded);
    GameObject* resolve(const std::string& name, const char* kind, std::size_t track);
    void tellOnce(const std::string& key, const std::string& text);

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::shared_ptr<anim::Timeline> playingTimeline_;
    // Per track, resolved when a pass starts.
    std::vector<Ref<GameObject>> transformTargets_, animationTargets_, activationTargets_;
    std::vector<bool> activeBefore_;
    std::set<std::string> told_;
};

}  // namespace qv
