// The component: a behaviour attached to a scene object. The world calls its hooks; only the
// hooks a class overrides cost anything each frame (the world keeps one list per frame hook).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace qv {

class GameObject;
class Transform;
class World;
class Collider;
struct TypeInfo;

// Which frame-list hooks a class overrides.
enum HookBits : std::uint8_t {
    kHookUpdate = 1 << 0,
    kHookLateUpdate = 1 << 1,
    kHookFixedUpdate = 1 << 2,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a resumable routine on this component. Refused, with an error line, when the
    // component's object is not active in the hierarchy.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;

    const TypeInfo* typeInfo() const { return type_; }
    std::string typeName() const;
    std::string describe() const override;

    // Hooks, in the order the world calls them over a component's life.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;  // onCreate ran
    bool live_ = false;     // enabled and active in hierarchy: onEnable ran, onDisable not yet
    bool started_ = false;
    bool destroyed_ = false;
    bool hadRoutines_ = false;
    std::int32_t listIndex_[3] = {-1, -1, -1};  // position in the world's update lists
    std::int32_t startIndex_ = -1;
};

// Computes the frame-list hooks that T overrides: an inherited member keeps the base class's
// member-pointer type, an override has T's (or an intermediate class's).
template <class T>
constexpr std::uint8_t hookBitsFor() {
    std::uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) bits |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
    return bits;
}

}  // namespace qv
