// Lets scenarios name a manager by its class: a REF headed "SaveManager" reads the class-wide
// `instance` handle that the manager published, rather than searching the scenes. Called from
// each subsystem's registration, next to registerType. Leans on the scenario instance table.
#pragma once

#include <string>

#include "app/common/Singleton.h"
#include "engine/scenario/instances.h"

namespace qv::app {

// For the manager flavours with a static Ref<T> field (`instance`, `instnce`, ...).
template <class T>
void publishManager(const std::string& typeName, Ref<T>* field) {
    scenario::publishInstance<T>(typeName, field);
}

// For Singleton<T>: the published copy, or the copy its lazy lookup would find, without the
// side effects of that lookup (no log line, no move to the kept scene).
template <class T>
void publishSingleton(const std::string& typeName) {
    scenario::registerInstanceGetter(typeName, []() -> Object* {
        if (Singleton<T>::_instance) return Singleton<T>::_instance.get();
        return World::hasCurrent() ? World::current().FindObjectOfType<T>() : nullptr;
    });
}

}  // namespace qv::app
