// The root of everything the engine keeps in scenes: scene objects and components. Each has an
// integer identity (never reused in a run) and a slot in the object table, so handles can tell
// whether their target is still alive without owning it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// A slot index plus the generation the slot had when the handle was taken; zero means none.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The engine's integer identity: positive, unique for the whole run.
    int instanceId() const { return id_; }
    ObjectHandle handle() const { return handle_; }

    // Resolves a handle to its live object, or null once the target is destroyed.
    static Object* resolve(ObjectHandle h);
    // Ends the object's identity now: every handle to it reads empty from here on, although its
    // memory lives until its owner frees it (the world frees destroyed objects between phases).
    void retire();
    bool retired() const { return retired_; }
    static int liveCount();

    // How messages name the object: subclasses that know a path give it.
    virtual std::string describe() const;

private:
    int id_;
    ObjectHandle handle_;
    bool retired_ = false;
};

}  // namespace qv
