// Walking a REF step by step through objects, components and values.
#include "engine/scenario/resolver.h"

#include "engine/scenario/instances.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace qv::scenario {
namespace {

// Where the walk stands: an object (scene object or component), or a value inside one.
struct Cursor {
    // At most one of `go` and `comp` is set: a component, or a scene object itself. With both null
    // the cursor stands on a plain value.
    GameObject* go = nullptr;
    Component* comp = nullptr;
    // Once enterHandle has followed a handle, the cursor holds the object and also this handle
    // with its writer, so the field that holds the handle can still be assigned.
    Value value;
    FieldType type;
    Writer write;

    bool isObject() const { return go || comp; }
    GameObject* owner() const { return comp ? comp->gameObject() : go; }
};

// Works on its own copy of the cursor, so the step helpers can return a result and leave the
// walk's cursor intact for the next step.
Resolution found(Cursor c) {
    Resolution r;
    r.status = Status::Found;
    r.target.object = c.comp ? static_cast<Object*>(c.comp) : static_cast<Object*>(c.go);
    // A head or a component reached by type name carries no handle value yet, so one is made from
    // the object. A handle that was read from a field is kept as it was read.
    if (c.isObject() && c.value.kind != ValueKind::ObjectRef) c.value = Value::object(r.target.object->handle());
    r.target.value = std::move(c.value);
    r.target.type = std::move(c.type);
    r.target.write = std::move(c.write);
    return r;
}

Resolution fail(Status s, std::string why) {
    Resolution r;
    r.status = s;
    r.why = std::move(why);
    return r;
}

// Builds the form a REF takes: with the path "/Canvas/Quiz" and the type QuizPanel it gives
// "/Canvas/Quiz.QuizPanel", which can be written in the scenario in place of an ambiguous type
// name.
std::string componentLabel(const Component& c) {
    return c.gameObject()->path() + "." + c.typeName();
}

// A null object leaves both pointers null, because dynamic_cast of null is null. Such a cursor
// counts as a plain value.
Cursor objectCursor(Object* o) {
    Cursor c;
    if (auto* comp = dynamic_cast<Component*>(o))
        c.comp = comp;
    else
        c.go = dynamic_cast<GameObject*>(o);
    return c;
}

// A handle value becomes the object it names, keeping the value and its writer.
void enterHandle(Cursor& c) {
    // Does nothing for a cursor already on an object. When the handle resolves to null both
    // pointers stay null and the value stays an ObjectRef, which memberOfValue and indexOf report
    // as "is none" with NotYet.
    if (c.isObject() || c.value.kind != ValueKind::ObjectRef) return;
    Cursor o = objectCursor(Object::resolve(c.value.ref));
    c.go = o.go;
    c.comp = o.comp;
}

FieldType typeOf(ValueKind k) {
    FieldType t;
    t.kind = k;
    return t;
}

// The engine's properties of every scene object: activeSelf, activeInHierarchy, name, position.
bool engineProperty(GameObject& go, const std::string& name, Cursor& out) {
    // The writers live on in the Target after this call, so they capture a Ref and test it on each
    // write. Capturing `go` itself would dangle once the object is destroyed.
    Ref<GameObject> ref(&go);
    Cursor c;
    if (name == "activeSelf") {
        c.value = Value::boolean(go.activeSelf());
        c.type = typeOf(ValueKind::Bool);
        c.write = [ref](const Value& v, std::string& why) {
            if (!ref) return why = "the object is gone", false;
            ref->SetActive(v.b);
            return true;
        };
    } else if (name == "activeInHierarchy") {
        c.value = Value::boolean(go.activeInHierarchy());
        // No writer is set, so Target::write stays empty and the property can only be read.
        c.type = typeOf(ValueKind::Bool);
    } else if (name == "name") {
        c.value = Value::string(go.name);
        c.type = typeOf(ValueKind::String);
        c.write = [ref](const Value& v, std::string& why) {
            if (!ref) return why = "the object is gone", false;
            ref->name = v.s;
            return true;
        };
    } else if (name == "position") {
        c.value = Value::vec3(go.transform().position());
        c.type = typeOf(ValueKind::Vec3);
        // Takes the whole vector. A REF such as "position.x" ends in the writer from innerWriter,
        // which replaces one axis and then calls this one.
        c.write = [ref](const Value& v, std::string& why) {
            if (!ref) return why = "the object is gone", false;
            ref->transform().setPosition(v.v);
            return true;
        };
    } else if (name == "rotation") {
        // Euler degrees, as scene files write them: a camera pitched for a view from above.
        c.value = Value::vec3(go.transform().eulerAngles());
        c.type = typeOf(ValueKind::Vec3);
        c.write = [ref](const Value& v, std::string& why) {
            if (!ref) return why = "the object is gone", false;
            ref->transform().setEulerAngles(v.v);
            return true;
        };
    } else {
        // `out` is untouched here, so memberOfObject can go on to the next meaning of the name.
        return false;
    }
    out = std::move(c);
    return true;
}

// A registered field of a component, looked up through its base types.
bool componentField(Component& comp, const std::string& name, Cursor& out) {
    // Starts at the component's own type and goes on to the bases, so a field of the derived type
    // hides a base field of the same name. The type where the field was found is also the one
    // whose self() and selfMut() feed its accessors.
    for (const TypeInfo* t = comp.typeInfo(); t; t = t->base()) {
        const FieldInfo* f = t->field(name);
        if (!f) continue;
        Ref<Component> ref(&comp);
        Cursor c;
        c.value = f->get(t->self(&comp));
        c.type = f->type;
        // A read-only field gets no writer, and innerWriter then gives none to the parts inside it
        // either.
        if (!f->readOnly) {
            // `t` and `f` are plain pointers, so the type information must outlive the writer. The
            // component may be destroyed between resolving and writing, hence the Ref and its
            // test.
            c.write = [ref, t, f](const Value& v, std::string& why) {
                if (!ref) return why = "the component is gone", false;
                f->set(t->selfMut(ref.get()), v);
                return true;
            };
        }
        out = std::move(c);
        return true;
    }
    return false;
}

// Writes `v` as element `k` (array) or field `name` (record) of the value `whole` at cursor `parent`.
Writer innerWriter(const Cursor& parent, std::function<void(Value& whole, const Value& v)> place) {
    // Parts of a value are copies, so writing one means rebuilding the enclosing value and handing
    // it up. For "position.y" the writer copies the vector, replaces axis 1 and passes all three
    // numbers to the position writer. Deeper parts chain one writer per step until the setter of
    // an object is reached.
    if (!parent.write) return {};
    Writer up = parent.write;
    // The neighbours of the written part go back as they were when the REF was resolved, not as
    // they are at the time of the write.
    Value whole = parent.value;
    return [up, whole, place](const Value& v, std::string& why) {
        Value copy = whole;
        place(copy, v);
        return up(copy, why);
    };
}

// On success `c` moves on to the part; on failure it stays where it was. `where` is the REF as
// walked so far and serves only the messages.
Resolution memberOfValue(Cursor& c, const std::string& name, const std::string& where) {
    if (c.value.kind == ValueKind::Record) {
        const RecordInfo* info = c.type.recordInfo();
        for (std::size_t k = 0; k < c.value.fields.size(); ++k) {
            if (c.value.fields[k].first != name) continue;
            Cursor next;
            next.value = c.value.fields[k].second;
            // Without record information, or when it doesn't list the field, the type keeps its
            // default, which stands for "not known".
            if (info)
                if (const FieldInfo* f = info->field(name)) next.type = f->type;
            next.write = innerWriter(c, [k](Value& whole, const Value& v) { whole.fields[k].second = v; });
            c = std::move(next);
            return found(c);
        }
        return fail(Status::Error, where + " has no field '" + name + "'");
    }
    if (c.value.kind == ValueKind::Vec3 && (name == "x" || name == "y" || name == "z")) {
        const int axis = name == "x" ? 0 : name == "y" ? 1 : 2;
        Cursor next;
        next.value = Value::number(c.value.v[axis]);
        next.type = typeOf(ValueKind::Float);
        // Reads `v.f`, so the value must already be converted to the declared Float type, as
        // Writer requires.
        next.write = innerWriter(c, [axis](Value& whole, const Value& v) { whole.v[axis] = static_cast<float>(v.f); });
        c = std::move(next);
        return found(c);
    }
    // A handle gets this far only when enterHandle found no object behind it. It may be filled
    // later, so the answer is NotYet, while a value of another kind can't gain members and is an
    // error.
    if (c.value.kind == ValueKind::ObjectRef || c.value.kind == ValueKind::Null)
        return fail(Status::NotYet, where + " is none");
    return fail(Status::Error, where + " is " + c.value.toString() + ", which has no member '" + name + "'");
}

// Tries the meanings of a name in a fixed order: a field of the component at the cursor, an engine
// property of its scene object, a component type on that object, and, from a scene object only, a
// field of one of its components. A component's own field "name" therefore wins over the object's
// name.
Resolution memberOfObject(Cursor& c, const std::string& name, const std::string& where) {
    GameObject* go = c.owner();
    Cursor next;
    if (c.comp && componentField(*c.comp, name, next)) {
        c = std::move(next);
        return found(c);
    }
    if (engineProperty(*go, name, next)) {
        c = std::move(next);
        return found(c);
    }
    if (TypeRegistry::instance().type(name)) {
        Component* comp = go->componentByTypeName(name);
        // The type exists but the object has no such component at the moment, which can change, so
        // this is NotYet and not an error.
        if (!comp) return fail(Status::NotYet, go->path() + " has no " + name);
        c = objectCursor(comp);
        return found(c);
    }
    if (!c.comp) {
        // A label's text, a slider's value: the one component of the object that has the field.
        std::string why;
        if (Component* comp = Resolver::componentWith(*go, name, false, why)) {
            // The result needs no test, because componentWith has just found this field on the
            // component.
            componentField(*comp, name, next);
            c = std::move(next);
            return found(c);
        }
        return fail(Status::Error, why);
    }
    return fail(Status::Error, where + " has no field or property '" + name + "' and no type is named so; " +
                                   describeMembers(*c.comp->typeInfo()));
}

Resolution indexOf(Cursor& c, std::size_t k, const std::string& where) {
    if (c.value.kind != ValueKind::Array) {
        // An object that was reached can never be indexed, so that is an error. An empty handle or
        // a null value may still turn into a list.
        if (c.value.kind == ValueKind::ObjectRef || c.value.kind == ValueKind::Null)
            return fail(c.isObject() ? Status::Error : Status::NotYet,
                        where + (c.isObject() ? " is not a list" : " is none"));
        return fail(Status::Error, where + " is " + c.value.toString() + ", not a list");
    }
    // Indices count from 0: with 2 items [1] is the last, and [2] is NotYet because the list may
    // grow.
    if (k >= c.value.items.size())
        return fail(Status::NotYet,
                    where + " has " + std::to_string(c.value.items.size()) + " items, no [" + std::to_string(k) + "]");
    Cursor next;
    next.value = c.value.items[k];
    if (c.type.element) next.type = *c.type.element;
    next.write = innerWriter(c, [k](Value& whole, const Value& v) { whole.items[k] = v; });
    c = std::move(next);
    return found(c);
}

}  // namespace

// Null when the REF ended in a plain value, since `object` is null then.
GameObject* Target::gameObject() const {
    if (auto* c = dynamic_cast<Component*>(object)) return c->gameObject();
    return dynamic_cast<GameObject*>(object);
}

Component* Target::component() const {
    return dynamic_cast<Component*>(object);
}

std::string describeMembers(const TypeInfo& type) {
    std::string names;
    // Lists the type's own fields before those of its bases.
    for (const TypeInfo* t = &type; t; t = t->base())
        for (const FieldInfo& f : t->fields) names += (names.empty() ? "" : ", ") + f.name;
    return type.name + " has " + (names.empty() ? "no registered fields" : "the fields " + names);
}

Component* Resolver::componentWith(const GameObject& object, const std::string& member, bool method, std::string& why) {
    std::vector<Component*> offering;
    for (const auto& c : object.components()) {
        const TypeInfo* t = c->typeInfo();
        // Passes over components without type information and those whose handle no longer
        // resolves though they are still in the list.
        if (!t || !Object::resolve(c->handle())) continue;
        const bool has = method ? !t->findMethods(member).empty() : t->findField(member) != nullptr;
        if (has) offering.push_back(c.get());
    }
    // Two components of the same type count as two, so they're reported as several. `why` is
    // written only when null is returned.
    if (offering.size() == 1) return offering[0];
    const std::string what = method ? "an operation '" : "a field or property '";
    if (offering.empty()) {
        why = object.path() + " has no component with " + what + member + "'";
    } else {
        why = "several components of " + object.path() + " have " + what + member + "':";
        for (Component* c : offering) why += " " + c->typeName();
    }
    return nullptr;
}

Resolution Resolver::resolve(std::string_view text) const {
    RefPath ref;
    std::string why;
    if (!parseRef(text, ref, why)) return fail(Status::Error, why);
    return resolve(ref);
}

Resolution Resolver::resolve(const RefPath& ref) const {
    Cursor c;
    if (ref.headIsPath) {
        GameObject* go = world_.findByPath(ref.head);
        if (!go || !Object::resolve(go->handle())) return fail(Status::NotYet, "no scene object at " + ref.head);
        c.go = go;
    } else if (const InstanceGetter* getter = findInstanceGetter(ref.head)) {
        Object* o = (*getter)();
        if (!o) {
            // A bare head whose instance is none still counts as found, with an empty handle, so a
            // comparison can see that there is none. With further steps there is nothing to walk
            // into yet.
            if (ref.steps.empty()) {
                c.value = Value::object({});
                c.type = typeOf(ValueKind::ObjectRef);
                return found(c);
            }
            return fail(Status::NotYet, ref.head + ".instance is none");
        }
        c = objectCursor(o);
    } else {
        if (!TypeRegistry::instance().type(ref.head))
            return fail(Status::Error, "no component type is named '" + ref.head + "'");
        std::vector<Component*> all = world_.findComponentsByTypeName(ref.head, true);
        if (all.empty()) return fail(Status::NotYet, "no active " + ref.head + " in the loaded scenes");
        if (all.size() > 1) {
            std::string why = "several active " + ref.head + " components:";
            for (Component* comp : all) why += " " + componentLabel(*comp);
            return fail(Status::Error, why + " (name one by its object path)");
        }
        c.comp = all[0];
    }
    for (std::size_t k = 0; k < ref.steps.size(); ++k) {
        const RefStep& step = ref.steps[k];
        const std::string where = ref.textUpTo(k);
        // Each step starts from what a handle names, so in "A.b.c" the member c is looked up on
        // the object that field b refers to.
        enterHandle(c);
        Resolution r = step.kind == RefStep::Kind::Member
                           ? (c.isObject() ? memberOfObject(c, step.name, where) : memberOfValue(c, step.name, where))
                           : indexOf(c, step.index, where);
        if (!r.found()) return r;
    }
    // A REF that ends in a handle also gets its object filled in, while the value and the writer
    // remain those of the field.
    enterHandle(c);
    return found(c);
}

}  // namespace qv::scenario
