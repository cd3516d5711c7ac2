// What a REF names in the live scenes: a scene object, a component, or a value inside one (a
// field, an element, an engine property), with a way to write it back where writing makes
// sense. Leans on the world's lookups, the type registry and the published instances.
//
// A REF may name nothing *yet* (an object of a scene still loading, an empty handle on the way,
// an index past the end): wait-until keeps waiting on those. A REF that can never name
// anything (an unknown type or field, several active components) is an error at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/reflect/type_registry.h"
#include "engine/core/reflect/value.h"
#include "engine/scenario/ref_path.h"

namespace qv {
class Component;
class GameObject;
class World;
}  // namespace qv

namespace qv::scenario {

// Writes a value already converted to the target's declared type; false with `why` otherwise.
using Writer = std::function<bool(const Value& value, std::string& why)>;

struct Target {
    // The scene object or component named, when the REF (or the handle it reads) names one.
    Object* object = nullptr;
    Value value;     // what a comparison sees; a handle for objects
    FieldType type;  // declared type; kind Null when it is not known
    Writer write;    // empty when the value cannot be written

    GameObject* gameObject() const;  // the object, or the object of the component
    Component* component() const;
};

enum class Status { Found, NotYet, Error };

struct Resolution {
    Status status = Status::Error;
    Target target;
    std::string why;  // for NotYet and Error

    bool found() const { return status == Status::Found; }
};

class Resolver {
public:
    explicit Resolver(const World& world) : world_(world) {}

    Resolution resolve(const RefPath& ref) const;
    Resolution resolve(std::string_view text) const;

    // The one live component of `typeName` on `object` that offers `member` as a field (or a
    // method, with `method`); null with `why` when none or several do.
    static Component* componentWith(const GameObject& object, const std::string& member, bool method, std::string& why);

private:
    const World& world_;
};

// "QuizPanel (fields: buttons, index)": for messages about a missing member.
std::string describeMembers(const TypeInfo& type);

}  // namespace qv::scenario
