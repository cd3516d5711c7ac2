// Test helpers for the scene's physics: objects with colliders, and a component that writes the
// physics hooks it receives into a journal.
#pragma once

#include <string>

#include "engine/scene/physics/character_controller.h"
#include "engine/scene/physics/primitive_colliders.h"
#include "engine/scene/world.h"
#include "tests/engine/scene/core/hook_recorder.h"

namespace qv::test {

// "V:enter Pilgrim/Player" — who heard what, about which object (and its tag).
class TriggerLog : public Component {
public:
    Journal* journal = nullptr;
    std::string label;
    bool logFixed = false;

    void onFixedUpdate() override {
        if (logFixed) journal->add(label + ":fixed");
    }
    void onTriggerEnter(Collider& other) override { log("enter", other); }
    void onTriggerStay(Collider& other) override { log("stay", other); }
    void onTriggerExit(Collider& other) override { log("leave", other); }

private:
    void log(const char* what, Collider& other) {
        journal->add(label + ":" + what + " " + other.gameObject()->name + "/" + other.gameObject()->tag);
    }
};

inline TriggerLog* addTriggerLog(GameObject* o, Journal& j, const std::string& label) {
    auto* t = o->AddComponent<TriggerLog>();
    t->journal = &j;
    t->label = label;
    return t;
}

inline GameObject* box(World& w, const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
    GameObject* o = w.createObject(name, nullptr, false);
    o->transform().localPosition = at;
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    o->SetActive(true);
    return o;
}

// A walker's capsule, 1.8 m tall and 0.3 m in radius, standing at `at`; left inactive, so
// that more components go on before it wakes.
inline GameObject* walkerAt(World& w, const std::string& name, Vec3 at) {
    GameObject* o = w.createObject(name, nullptr, false);
    o->transform().localPosition = at;
    auto* c = o->AddComponent<CharacterController>();
    c->radius = 0.3f;
    c->height = 1.8f;
    c->center = {0, 0.9f, 0};
    return o;
}

}  // namespace qv::test
