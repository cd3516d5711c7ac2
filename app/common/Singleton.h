// Singleton<T>: the generic manager base with a lazy lookup. The first copy created publishes
// itself and is kept across scene loads; a later copy logs an error and is destroyed at the end
// of the frame. Asking for `instance()` before any copy was created searches the loaded scenes.
// Leans on the world's search, DontDestroyOnLoad and end-of-frame Destroy, and the engine log.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/common/ManagerSingleton.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace qv::app {

// The full name of a C++ type, namespaces included ("qv::app::AutoLocalization::LanguageManager").
template <class T>
std::string fullTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
}

template <class T>
class Singleton : public Component {
public:
    static inline Ref<T> _instance;
    // Decimal text of the engine identity of this component, once it has published itself.
    std::string InstanceID;

    static T* instance() {
        if (findIfUnpublished(_instance)) {
            World::current().DontDestroyOnLoad(_instance->gameObject());
        } else {
            log::info("<color=green> The Object  " + fullTypeName<T>() + " Not Created as Singleton </color>");
        }
        return _instance.get();
    }

    static bool HasInstance() { return static_cast<bool>(_instance); }

protected:
    // Virtual through Component, so that a derived class can extend it.
    void onCreate() override {
        T* self = static_cast<T*>(this);
        // A lookup that ran before this hook (a component earlier on the same object asked for
        // the instance) may already have stored this very component: it is no rival copy.
        if (!_instance || _instance.get() == self) {
            _instance = Ref<T>(self);
            InstanceID = std::to_string(instanceId());
            World::current().DontDestroyOnLoad(gameObject());
            return;
        }
        log::error("[Singelton]Destroying: " + gameObject()->name + " New InstanceID :" + std::to_string(instanceId()) +
                   " Old :" + std::to_string(_instance->instanceId()));
        World::current().Destroy(gameObject());
    }
};

}  // namespace qv::app
