// Component types in the type registry: what the reflection layer leaves to the scene, which
// knows what a component is (how to make one, which hooks it overrides, what a reference to
// one may point at).
//
//   registerType<PlayTypeManager>("PlayTypeManager")
//       .field("currentPlayType", &PlayTypeManager::currentPlayType);
//   registerType<Priority>("Priority")
//       .field("instanceManager", &Priority::instanceManager, Required);
#pragma once

#include <memory>
#include <string>

#include "engine/core/reflect/type_registry.h"
#include "engine/scene/component.h"

namespace qv {

// Tells the registry what scene objects are and how references to them are checked; idempotent.
void installSceneReflection();

// A component made by its registered type (null when the type cannot be made from data).
std::unique_ptr<Component> createComponent(const TypeInfo& type);

template <class T>
TypeBuilder<T> registerType(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    installSceneReflection();
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cls = typeid(T);
    info->hooks = hookBitsFor<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->factory = [] { return std::unique_ptr<Object>(new T()); };
    }
    info->self = [](const Object* c) -> const void* { return dynamic_cast<const T*>(c); };
    info->selfMut = [](Object* c) -> void* { return dynamic_cast<T*>(c); };
    return TypeBuilder<T>(TypeRegistry::instance().addType(std::move(info)));
}

}  // namespace qv
