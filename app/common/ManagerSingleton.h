// The two flavours of manager singleton: a component class with a class-wide `instance` handle
// to its one live component, published on creation. Scene-local managers simply overwrite it;
// persistent managers keep the first copy for the whole run and destroy any later one at once.
// The handle is a Ref, so a destroyed manager reads empty without anyone clearing the field.
// Leans on the world (DestroyImmediate, DontDestroyOnLoad).
//
//   class Timer : public SceneLocalManager<Timer> { ... };          // Timer::instance
//   class SaveManager : public PersistentManager<SaveManager> { ... };
//
// A class whose field has another name (ShowPanel's `instnce`) calls publishSceneLocal itself.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace qv::app {

// Scene-local rule: the last copy created wins.
template <class T>
void publishSceneLocal(Ref<T>& field, T* self) {
    field = Ref<T>(self);
}

// Persistent rule. Returns true when `self` is (now) the published copy; false when a live copy
// already existed and `self`'s whole scene object has just been destroyed, in which case the
// caller must not touch any of its own members' scene state any further.
template <class T>
bool publishPersistent(Ref<T>& field, T* self) {
    // Asking again from the published copy itself (a scenario may call SetInstance) must not
    // make it destroy itself.
    if (field && field.get() == self) return true;
    if (field) {
        World::current().DestroyImmediate(self->gameObject());
        return false;
    }
    field = Ref<T>(self);
    World::current().DontDestroyOnLoad(self->gameObject());
    return true;
}

// The lazy lookup that the generic base and the confirmation dialog share: an empty field is
// filled with the first active copy found in the loaded scenes. Returns whether one is published.
template <class T>
bool findIfUnpublished(Ref<T>& field) {
    if (!field && World::hasCurrent()) field = Ref<T>(World::current().FindObjectOfType<T>());
    return static_cast<bool>(field);
}

template <class T>
class SceneLocalManager : public Component {
public:
    static inline Ref<T> instance;

protected:
    void onCreate() override { publishSceneLocal(instance, static_cast<T*>(this)); }
};

template <class T>
class PersistentManager : public Component {
public:
    static inline Ref<T> instance;

    // True when this component is the published one. A derived onCreate that does more work
    // starts with `if (!SetInstance()) return;`.
    bool SetInstance() { return publishPersistent(instance, static_cast<T*>(this)); }

protected:
    void onCreate() override { SetInstance(); }
};

}  // namespace qv::app
