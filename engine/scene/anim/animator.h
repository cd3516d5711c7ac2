// The Animator component: the animation state machine of a figure (a controller asset with its
// states, bool parameters and cross-fades), fed with clips by name from the components of its
// object and of the objects below it that are clip sources (a model) and from clips added in
// code. After each frame it
// moves the machine on and applies the pose: local positions, rotations and scales of the
// targets below its object (the nodes of the models on it and below it through
// AnimatedNodes), and blend-shape weights through AnimatedWeights. A timeline playing
// clips on the figure takes over its pose for the frames it says so (setTimelineSample).
// Leans on engine/anim (StateMachine, Pose, Clip).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/controller.h"
#include "engine/anim/state_machine.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace qv {

class AnimatedNodes;
class GameObject;

class Animator : public Component {
public:
    // Editor data.
    std::shared_ptr<anim::AnimatorController> controller;
    float speed = 1.0f;

    // The parameter "Play" and the like. An unknown name logs one error line (once per name).
    void SetBool(std::string name, bool value);
    bool GetBool(std::string name);
    // Jumps to `state` from its start, cutting or cross-fading over `seconds`.
    void Play(std::string state);
    void CrossFade(std::string state, float seconds);

    // "" without a controller.
    std::string currentState() const;
    bool isInTransition() const;
    // The machine, for tests and tools; null until the Animator has a controller.
    const anim::StateMachine* stateMachine() const { return machine_.get(); }
    // What was applied last, and the name of the clip it came from (a timeline's while one
    // plays on the figure, else the current state's; "" for none).
    const anim::Pose& pose() const { return pose_; }
    const std::string& shownClip() const { return shownClip_; }

    void addClip(anim::ClipPtr clip);
    // A clip added in code, or one that a clip source on this object has.
    anim::ClipPtr findClip(const std::string& name) const;

    // What a timeline plays on this figure this frame: `clip` at `time`, faded in over the
    // previous clip (or, with none, over the figure's own pose) with `previousWeight` left to it.
    struct TimelineSample {
        anim::ClipPtr clip;
        double time = 0;
        anim::ClipPtr previous;
        double previousTime = 0;
        float previousWeight = 0;
    };
    void setTimelineSample(TimelineSample sample);

    void onLateUpdate() override;

private:
    bool ensureMachine();
    bool standsIn() const;
    void apply(const anim::Pose& pose);
    GameObject* targetOf(const std::string& path);
    void tellOnce(const std::string& key, const std::string& text);
    std::string where() const;

    std::unique_ptr<anim::StateMachine> machine_;
    const anim::AnimatorController* builtFrom_ = nullptr;
    std::vector<anim::ClipPtr> clips_;
    std::unordered_map<std::string, Ref<GameObject>> targets_;
    std::set<std::string> told_;
    bool hasTimelineSample_ = false;
    TimelineSample timelineSample_;
    anim::Pose pose_;
    std::string shownClip_;
    std::vector<AnimatedNodes*> models_;  // kept to spare an allocation a frame
};

}  // namespace qv
