// Published manager instances by type name: a REF that starts with a manager class's name
// ("GameSceneManager.OpenScene") means its class-wide `instance` handle when the class has
// published one here; otherwise the resolver looks for the only active component of the type.
//
//   publishInstance<GameSceneManager>("GameSceneManager", &GameSceneManager::instance);
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace qv::scenario {

// Returns the live instance, or null while there is none.
using InstanceGetter = std::function<Object*()>;

// Registering a name again replaces its getter.
void registerInstanceGetter(const std::string& typeName, InstanceGetter getter);
void unregisterInstanceGetter(const std::string& typeName);
// Null when the type has published no instance.
const InstanceGetter* findInstanceGetter(const std::string& typeName);

// For the usual `static inline Ref<T> instance;` member.
template <class T>
void publishInstance(const std::string& typeName, Ref<T>* instance) {
    registerInstanceGetter(typeName, [instance]() -> Object* { return instance->get(); });
}

}  // namespace qv::scenario
