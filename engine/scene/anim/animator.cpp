// Animator: the machine made on first use, the timeline's frames, and the pose applied.
#include "engine/scene/anim/animator.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/anim/animated_nodes.h"
#include "engine/scene/anim/animated_weights.h"
#include "engine/scene/game_object.h"

namespace qv {

namespace {

// Every component of `o` and of the objects below it, hidden ones too (a part shown later
// must already stand in the figure's pose).
template <class F>
void forEachBelow(const GameObject& o, const F& f) {
    // The object's own components come before those of its children, and each child's whole branch
    // is finished before the next child starts. findClip relies on this order: a clip source on
    // the figure itself is asked before one further down.
    for (const auto& c : o.components()) f(*c);
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        forEachBelow(*o.transform().GetChild(i)->gameObject(), f);
}

}  // namespace

std::string Animator::where() const {
    return "Animator on '" + gameObject()->path() + "'";
}

// The set insert succeeds only the first time a key is seen, so a fault met again each frame logs
// one line. Callers prefix their keys ("param:", "state:", "target:") so that a parameter and a
// state of the same name do not silence each other.
void Animator::tellOnce(const std::string& key, const std::string& text) {
    if (told_.insert(key).second) log::error(where() + ": " + text);
}

// A null clip is dropped here, which lets findClip read the name of each stored clip without a
// check.
void Animator::addClip(anim::ClipPtr clip) {
    if (clip) clips_.push_back(std::move(clip));
}

// Clips added in code win over those of clip sources, and among equal names the first added wins.
anim::ClipPtr Animator::findClip(const std::string& name) const {
    for (const anim::ClipPtr& c : clips_)
        if (c->name() == name) return c;
    anim::ClipPtr found;
    // The walk cannot be stopped early, so once a clip is found the remaining sources are passed
    // over and the first match stands.
    forEachBelow(*gameObject(), [&](Component& component) {
        if (const auto* source = dynamic_cast<const anim::ClipSource*>(&component))
            if (!found) found = source->findClip(name);
    });
    return found;
}

bool Animator::standsIn() const {
    // No controller that passes its checks is without states: this is the empty one left in
    // place of a file that could not be read, which has been told already.
    return controller && controller->states.empty();
}

// Makes the machine on first need and again when `controller` points to another asset; parameters
// set and the state reached on the old machine are gone then. Editing the same controller in place
// does not rebuild it. False means there is no machine to use, and callers must not touch
// machine_.
bool Animator::ensureMachine() {
    if (!controller || standsIn()) {
        machine_.reset();
        builtFrom_ = nullptr;
        return false;
    }
    if (machine_ && builtFrom_ == controller.get()) return true;
    machine_ =
        std::make_unique<anim::StateMachine>(controller, [this](const std::string& name) { return findClip(name); });
    builtFrom_ = controller.get();
    for (const std::string& state : machine_->statesWithoutClips())
        tellOnce("clip:" + state, "the state '" + state + "' plays a clip that this figure does not have");
    return true;
}

void Animator::SetBool(std::string name, bool value) {
    if (standsIn()) return;
    // SetBool, GetBool and CrossFade share the key "controller", so only the first such call on
    // this Animator is logged.
    if (!ensureMachine()) return tellOnce("controller", "it has no controller, so '" + name + "' cannot be set");
    if (!machine_->setBool(name, value)) tellOnce("param:" + name, "its controller has no parameter '" + name + "'");
}

bool Animator::GetBool(std::string name) {
    bool value = false;
    if (standsIn()) return value;
    if (!ensureMachine()) {
        tellOnce("controller", "it has no controller, so '" + name + "' cannot be read");
    } else if (!machine_->getBool(name, value)) {
        tellOnce("param:" + name, "its controller has no parameter '" + name + "'");
    }
    return value;
}

void Animator::Play(std::string state) {
    CrossFade(std::move(state), 0);
}

void Animator::CrossFade(std::string state, float seconds) {
    if (standsIn()) return;
    if (!ensureMachine()) return tellOnce("controller", "it has no controller, so it cannot play '" + state + "'");
    if (!machine_->play(state, seconds)) tellOnce("state:" + state, "its controller has no state '" + state + "'");
}

// Does not make the machine, so the answer stays "" after a controller is assigned until a setter,
// GetBool, Play, CrossFade or the late update has run.
std::string Animator::currentState() const {
    return machine_ ? machine_->currentState() : std::string();
}
bool Animator::isInTransition() const {
    return machine_ && machine_->inTransition();
}

// Holds for the next onLateUpdate only, so a timeline has to hand in a sample for each frame it
// wants; a second call before that update replaces the first.
void Animator::setTimelineSample(TimelineSample sample) {
    timelineSample_ = std::move(sample);
    hasTimelineSample_ = true;
}

void Animator::onLateUpdate() {
    anim::Pose own;
    // The machine moves on even in frames a timeline takes over, so its states keep their time and
    // `own` is ready as the pose to fade from.
    if (ensureMachine()) {
        machine_->update(double(Time::deltaTime) * speed);
        machine_->evaluate(own);
    }
    if (!hasTimelineSample_) {
        pose_ = std::move(own);
        const std::string state = currentState();
        const anim::AnimatorState* s = nullptr;
        if (controller)
            for (const anim::AnimatorState& c : controller->states)
                if (c.name == state) s = &c;
        shownClip_ = s ? s->clip : std::string();
    } else {
        shownClip_ = timelineSample_.clip ? timelineSample_.clip->name() : std::string();
        // The timeline's clip over what it fades in from.
        const TimelineSample& s = timelineSample_;
        anim::Pose now, before;
        if (s.clip) s.clip->sample(s.time, now);
        if (s.previousWeight > 0) {
            if (s.previous)
                s.previous->sample(s.previousTime, before);
            else
                before = own;
            // The last weight is the share of the new clip: with previousWeight 0.25 the blend
            // gets 0.75, and at 0 the branch below skips blending altogether.
            anim::Pose::blend(before, now, 1.0f - s.previousWeight, pose_);
        } else {
            pose_ = std::move(now);
        }
        // Without this reset the last sample would hold the figure for good after the timeline
        // stopped sending.
        hasTimelineSample_ = false;
    }
    apply(pose_);
}

// Only found objects are remembered. A path that fails is searched again each time, so an object
// added later is picked up, though the failure is logged once. An empty path means the Animator's
// own object.
GameObject* Animator::targetOf(const std::string& path) {
    if (path.empty()) return gameObject();
    auto it = targets_.find(path);
    if (it != targets_.end() && it->second) return it->second.get();
    Transform* t = transform().Find(path);
    if (!t) {
        tellOnce("target:" + path, "a clip moves '" + path + "', which is not below this object");
        return nullptr;
    }
    targets_[path] = t->gameObject();
    return t->gameObject();
}

void Animator::apply(const anim::Pose& pose) {
    // A model on this object or below it (its skeleton is not made of scene objects) takes its
    // own nodes; several parts of one figure (a body, a garment shown by turns) each take them.
    std::vector<AnimatedNodes*>& models = models_;
    // The list is gathered anew each frame, so no pointer to a component removed since the last
    // frame is used; clearing keeps the vector's storage.
    models.clear();
    forEachBelow(*gameObject(), [&](Component& c) {
        if (auto* m = dynamic_cast<AnimatedNodes*>(&c)) models.push_back(m);
    });
    for (const auto& [channel, value] : pose.values()) {
        bool taken = false;
        // The call stands left of `||` so that it runs for each model even when an earlier one
        // took the channel; turned round, a garment would stop following once the body had
        // answered.
        if (!channel.target.empty())
            for (AnimatedNodes* m : models) taken = m->setAnimatedChannel(channel, value) || taken;
        if (taken) continue;
        GameObject* target = targetOf(channel.target);
        if (!target) continue;
        Transform& t = target->transform();
        switch (channel.property) {
            case anim::Property::Position:
                t.localPosition = Vec3(value);
                break;
            case anim::Property::Rotation:
                t.localRotation = anim::toQuat(value);
                break;
            case anim::Property::Scale:
                t.localScale = Vec3(value);
                break;
            // A weight travels in the x part of the value. The first component on the target that
            // offers weights gets it, and `weights` is null after the loop when none does.
            case anim::Property::Weight: {
                AnimatedWeights* weights = nullptr;
                for (const auto& c : target->components())
                    if ((weights = dynamic_cast<AnimatedWeights*>(c.get()))) break;
                if (weights)
                    weights->setAnimatedWeight(channel.index, value.x);
                else
                    tellOnce("weights:" + channel.target,
                             "a clip sets blend-shape weights of '" + target->path() + "', which has no blend shapes");
                break;
            }
        }
    }
}

}  // namespace qv
