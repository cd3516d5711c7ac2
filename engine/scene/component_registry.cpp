// How references in scene data and scenarios fit component and object fields: a field that
// names a component class accepts that component, or an object that carries one.
#include "engine/scene/component_registry.h"

#include <cassert>

#include "engine/scene/game_object.h"

namespace qv {
namespace {

// Turns an object named by a reference into the handle its field can hold, and makes components
// from their registered types. A GameObject field takes an object, or a component's owner; a
// component field takes a fitting component, else the first fitting one on the same object. On
// failure it returns false with the reason in why and leaves out untouched.
bool coerceSceneRef(const FieldType& type, Object* o, Value& out, std::string& why) {
    if (type.refersToGameObject()) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            out = Value::object(go->handle());
            return true;
        }
        if (auto* c = dynamic_cast<Component*>(o)) {
            out = Value::object(c->gameObject()->handle());
            return true;
        }
        why = "expected " + type.describe();
        return false;
    }
    const TypeInfo* want = type.cls ? TypeRegistry::instance().type(*type.cls) : nullptr;
    if (!want) {
        why = "the field's class " + type.className() + " is not a registered component type";
        return false;
    }
    // self is a dynamic_cast to the registered class, so a component of a derived class fits a
    // field of its base class.
    auto matches = [&](Component* c) { return c && want->self(c) != nullptr; };
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (matches(c)) {
            out = Value::object(c->handle());
            return true;
        }
        // A component of the wrong class still leads to its object, whose other components are
        // searched next.
        o = c->gameObject();
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        for (const auto& c : go->components())
            if (matches(c.get())) {
                out = Value::object(c->handle());
                return true;
            }
        why = "expected " + type.describe() + ", but " + go->path() + " has no " + want->name;
        return false;
    }
    why = "expected " + type.describe();
    return false;
}

}  // namespace

void installSceneReflection() {
    static bool done = false;
    // registerType calls this for each type, so later calls must return early.
    if (done) return;
    done = true;
    TypeRegistry::instance().setSceneObjectClass(typeid(GameObject));
    setReferenceCoercer(&coerceSceneRef);
}

std::unique_ptr<Component> createComponent(const TypeInfo& type) {
    if (!type.factory) return nullptr;
    std::unique_ptr<Object> made = type.factory();
    auto* c = dynamic_cast<Component*>(made.get());
    assert(c && "a registered component type made something that is not a component");
    // Ownership passes from the Object pointer to the Component one; without the release both
    // would delete the same component.
    made.release();
    return std::unique_ptr<Component>(c);
}

}  // namespace qv
