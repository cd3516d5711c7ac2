// The harness's verbs on live values: read, set, call, place and expect.
#include "engine/scenario/harness.h"

#include "engine/scenario/compare.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace qv::scenario {
namespace {

// Carries out a scenario's reads, checks, writes, placements and calls on the running scene. Each
// verb first resolves its REF through resolver_ to a Target, which holds the value, its type and,
// where it can be written, a write function; if that fails, the verb ends with the resolver's
// reason. Written values pass through convert(), shared by set(), compare() and call(), so a scene
// path or a bare member name is understood alike in all three. Problems come back as a failed
// Result, or as a Reading whose first field is false.
std::string signature(const std::string& name, const MethodInfo& m) {
    std::string s = name + "(";
    for (std::size_t k = 0; k < m.params.size(); ++k) s += (k ? ", " : "") + m.params[k].describe();
    return s + ")";
}

// Where a value found has come from, for the "found" part of a message.
std::string shown(const Target& t) {
    return t.value.toString();
}

}  // namespace

// Turns a written literal into a Value of the wanted type. A path is looked up first, so what gets
// coerced is the handle of the object found, or the plain value when the path leads to no object.
bool Harness::convert(const Literal& value, const FieldType& type, Value& out, std::string& why) const {
    // A quoted string counts as a path only where an object reference is wanted: "/Canvas/Panel"
    // meant for a string field stays text.
    const bool pathLike = value.isPath() || (type.kind == ValueKind::ObjectRef &&
                                             value.value.kind == ValueKind::String && value.value.s.starts_with("/"));
    Value in = value.value;
    if (pathLike) {
        const std::string path = value.isPath() ? value.path : value.value.s;
        Resolution r = resolver_.resolve(path);
        if (!r.found()) return why = r.why, false;
        in = r.target.object ? Value::object(r.target.object->handle()) : r.target.value;
    }
    // Without a declared type, or with an object reference of no particular class, there is
    // nothing to coerce to, so the value passes as it stands.
    if (type.kind == ValueKind::Null || (type.kind == ValueKind::ObjectRef && !type.cls)) {
        out = in;
        return true;
    }
    if (!coerceValue(type, in, out, why)) {
        // A bare word such as Umraa arrives here as an Enum value. When it meets a string field,
        // missing quotes are the likely slip, so the message points to them.
        if (in.kind == ValueKind::Enum && type.kind == ValueKind::String) why += " (strings go in double quotes)";
        return false;
    }
    return true;
}

Result Harness::compare(const Target& target, std::string_view op, const Literal& value) const {
    const std::optional<Op> o = opFromText(op);
    if (!o) return Result::fail("unknown comparison '" + std::string(op) + "'");
    Value expected;
    std::string why;
    // Numbers compare as numbers: an int field may be checked against 0.5.
    const auto numeric = [](ValueKind k) { return k == ValueKind::Int || k == ValueKind::Float; };
    if (numeric(target.type.kind) && numeric(value.value.kind) && !value.isPath())
        expected = value.value;
    else if (!convert(value, target.type, expected, why))
        return Result::fail("cannot compare with " + value.text() + ": " + why);
    // A reason from compareValues() is passed on as it is and goes before the answer; only a
    // comparison that was made and did not hold gets the "found" message.
    Comparison c = compareValues(target.value, *o, expected);
    if (!c.why.empty()) return Result::fail(c.why);
    if (!c.holds) return Result::fail("found " + shown(target));
    return Result::pass();
}

// An unresolved REF also yields a null value, so the first field has to be checked to tell it from
// a field that really holds null.
Reading Harness::read(const std::string& ref) const {
    Resolution r = resolver_.resolve(ref);
    if (!r.found()) return Reading{false, Value::null(), r.why};
    return Reading{true, r.target.value, ""};
}

Result Harness::expect(const std::string& ref, std::string_view op, const Literal& value) {
    Resolution r = resolver_.resolve(ref);
    if (!r.found()) return Result::fail("found nothing: " + r.why);
    return compare(r.target, op, value);
}

Result Harness::set(const std::string& ref, const Literal& value) {
    Resolution r = resolver_.resolve(ref);
    if (!r.found()) return Result::fail(r.why);
    // Tested before the literal is converted, so a read-only target is reported as such even when
    // the value would not fit either.
    if (!r.target.write) return Result::fail(ref + " cannot be written");
    Value v;
    std::string why;
    if (!convert(value, r.target.type, v, why))
        return Result::fail("cannot set " + ref + " to " + value.text() + ": " + why);
    // The write function can still refuse a value that converted well, and gives its own reason.
    if (!r.target.write(v, why)) return Result::fail("cannot set " + ref + ": " + why);
    return Result::pass();
}

Result Harness::place(const std::string& ref, Vec3 position) {
    Resolution r = resolver_.resolve(ref);
    if (!r.found()) return Result::fail(r.why);
    GameObject* go = r.target.gameObject();
    if (!go) return Result::fail(ref + " is " + shown(r.target) + ", not a scene object");
    go->transform().setPosition(position);
    return Result::pass();
}

// The last step of the REF is the method and the rest is its owner: "GameSceneManager.OpenScene"
// calls OpenScene on whatever GameSceneManager resolves to. The first overload whose parameter
// count and types fit the arguments is called.
Result Harness::call(const std::string& refDotMethod, const std::vector<Literal>& args) {
    RefPath path;
    std::string why;
    if (!parseRef(refDotMethod, path, why)) return Result::fail(why);
    if (path.steps.empty() || path.steps.back().kind != RefStep::Kind::Member)
        return Result::fail(refDotMethod + " names no operation (REF.Method)");
    const std::string method = path.steps.back().name;
    const RefPath owner = path.parent();
    Resolution r = resolver_.resolve(owner);
    if (!r.found()) return Result::fail(r.why);
    Component* c = r.target.component();
    // A component that has the method is used directly. A scene object is searched for a component
    // that has it. A REF to a component without the method fails, and the other components on its
    // object are not tried.
    if (!c || !c->typeInfo() || c->typeInfo()->findMethods(method).empty()) {
        GameObject* go = r.target.gameObject();
        if (!go) return Result::fail(owner.text + " is " + shown(r.target) + ", which has no operations");
        if (c) return Result::fail(c->typeName() + " has no operation '" + method + "'");
        c = Resolver::componentWith(*go, method, true, why);
        if (!c) return Result::fail(why);
    }
    const TypeInfo* type = c->typeInfo();
    std::string tried;
    // Goes from the component's own type up through its bases, so an overload in a derived class
    // is tried before an inherited one.
    for (const TypeInfo* t = type; t; t = t->base()) {
        for (const MethodInfo& m : t->methods) {
            if (m.name != method) continue;
            tried += (tried.empty() ? "" : ", ") + signature(method, m);
            if (m.params.size() != args.size()) continue;
            std::vector<Value> converted(args.size());
            bool fits = true;
            for (std::size_t k = 0; k < args.size() && fits; ++k)
                fits = convert(args[k], m.params[k], converted[k], why);
            if (!fits) continue;
            // The pointer is asked of t, the type that declares the method, which may be a base of
            // the component's own type.
            m.call(t->selfMut(c), converted);
            return Result::pass();
        }
    }
    std::string given;
    for (const Literal& a : args) given += (given.empty() ? "" : " ") + a.text();
    return Result::fail(type->name + "." + method + " does not take (" + given + "); it takes " + tried +
                        (why.empty() ? "" : " — " + why));
}

}  // namespace qv::scenario
