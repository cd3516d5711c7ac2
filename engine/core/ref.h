// Ref<T>: a non-owning handle to an engine object that reads empty once its target is destroyed.
// This is the engine's object test: `if (ref)` is false for a destroyed target.
#pragma once

#include <cassert>
#include <type_traits>

#include "engine/core/object.h"

namespace qv {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : ObjectHandle{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
    // Reaching through a reference is for one known to be live: test it first (`if (ref)`)
    // wherever the target may be gone or was never set.
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectHandle handle() const { return handle_; }
    // True when the handle was never set (as opposed to set and then destroyed).
    bool unset() const { return !handle_; }
    void reset() { handle_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* live() const {
        T* target = get();
        assert(target && "a reference is used although its object was destroyed or never set");
        return target;
    }

    ObjectHandle handle_;
};

}  // namespace qv
