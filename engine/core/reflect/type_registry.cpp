// The type registry and the value checks that the loader and the scenario runner share.
#include "engine/core/reflect/type_registry.h"

#include <cassert>
#include <cmath>

namespace qv {

// Holds the descriptions of component types, records and enumerations in one process-wide
// registry, and uses them to turn C++ fields into dynamic values and back. Registration fills the
// tables by name and by class; lookups return pointers into them, or null when nothing matches.
// Data from outside goes first through coerceValue, which checks it against a declared field type
// and brings it to that type's exact kind. Only then should it reach a field's setter, directly or
// through recordFromValue, since the setters read the value without testing its kind. Nested
// arrays and records take the same path by recursion.
TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

// The pointer returned points into the fields vector, so adding fields afterwards can leave it
// dangling.
const FieldInfo* RecordInfo::field(const std::string& n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// The base is looked up by name at each call, so a base may be registered after the types derived
// from it, and a re-registered base is picked up at once. A base that is not registered simply
// ends the chain.
const TypeInfo* TypeInfo::base() const {
    return baseName.empty() ? nullptr : TypeRegistry::instance().type(baseName);
}

// Walks from this type up to the root, so a type counts as its own kind too.
bool TypeInfo::isA(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t->name == typeName) return true;
    return false;
}

// The search starts at the most derived type, so a field there hides one of the same name in a
// base.
const FieldInfo* TypeInfo::findField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (const FieldInfo* f = t->field(n)) return f;
    return nullptr;
}

// Unlike findField, this gathers every match along the chain, derived types first, so overloads
// and hidden base methods are all in the list and the caller chooses.
std::vector<const MethodInfo*> TypeInfo::findMethods(const std::string& n) const {
    std::vector<const MethodInfo*> out;
    for (const TypeInfo* t = this; t; t = t->base())
        for (const MethodInfo& m : t->methods)
            if (m.name == n) out.push_back(&m);
    return out;
}

const TypeInfo* TypeRegistry::type(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::type(std::type_index cls) const {
    auto it = typesByClass_.find(cls);
    return it == typesByClass_.end() ? nullptr : it->second;
}

const RecordInfo* TypeRegistry::record(const std::string& name) const {
    auto it = records_.find(name);
    return it == records_.end() ? nullptr : it->second.get();
}

const RecordInfo* TypeRegistry::record(std::type_index cls) const {
    auto it = recordsByClass_.find(cls);
    if (it != recordsByClass_.end()) return it->second;
    return type(cls);  // a component's fields read as a record too
}

const EnumInfo* TypeRegistry::enumeration(std::type_index cls) const {
    auto it = enums_.find(cls);
    return it == enums_.end() ? nullptr : &it->second;
}

// The table is keyed by class, so a search by name has to scan it.
const EnumInfo* TypeRegistry::enumeration(const std::string& name) const {
    for (const auto& [cls, e] : enums_)
        if (e.name == name) return &e;
    return nullptr;
}

// Tries the tables in turn: component types, records, enumerations, then names added alone through
// addName. An empty string means the class is unknown to all four.
std::string TypeRegistry::nameOf(std::type_index cls) const {
    if (const TypeInfo* t = type(cls)) return t->name;
    if (auto it = recordsByClass_.find(cls); it != recordsByClass_.end()) return it->second->name;
    if (const EnumInfo* e = enumeration(cls)) return e->name;
    if (auto it = names_.find(cls); it != names_.end()) return it->second;
    return "";
}

std::vector<const TypeInfo*> TypeRegistry::types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [n, t] : types_) out.push_back(t.get());
    return out;
}

TypeInfo& TypeRegistry::addType(std::unique_ptr<TypeInfo> t) {
    // Registering twice (tests that register in each fixture) replaces the earlier entry; the
    // old one stays allocated, since live components still point at it.
    TypeInfo* raw = t.get();
    // The plain pointer was taken before the move below empties t. Repointing the class entry here
    // makes lookups by class see the new description, just as lookups by name do.
    typesByClass_[raw->cls] = raw;
    // The old description must be moved out before the assignment below, which would otherwise
    // free it.
    if (auto it = types_.find(raw->name); it != types_.end()) retiredTypes_.push_back(std::move(it->second));
    types_[raw->name] = std::move(t);
    return *raw;
}

// Follows the same scheme as addType: a replaced record moves to the retired list, so pointers
// handed out earlier stay valid.
RecordInfo& TypeRegistry::addRecord(std::unique_ptr<RecordInfo> r) {
    RecordInfo* raw = r.get();
    recordsByClass_[raw->cls] = raw;
    if (auto it = records_.find(raw->name); it != records_.end()) retiredRecords_.push_back(std::move(it->second));
    records_[raw->name] = std::move(r);
    return *raw;
}

// An enumeration is overwritten in place, with no retired copy, so the earlier member list is gone
// after a second registration.
void TypeRegistry::addEnum(std::type_index cls, EnumInfo e) {
    enums_[cls] = std::move(e);
}
void TypeRegistry::addName(std::type_index cls, std::string name) {
    names_[cls] = std::move(name);
}
void TypeRegistry::setSceneObjectClass(std::type_index cls) {
    sceneObjectClass_ = cls;
}

// Reads the fields in the order they are listed, each through its own getter on the untyped
// address. A field that is itself a record comes back here through its codec.
Value recordToValue(std::type_index cls, const void* record) {
    Value v;
    v.kind = ValueKind::Record;
    const RecordInfo* info = TypeRegistry::instance().record(cls);
    assert(info && "record type used in a field but never registered");
    // Where asserts are compiled out, an unregistered class gives a record value with no fields.
    if (!info) return v;
    for (const FieldInfo& f : info->fields) v.fields.emplace_back(f.name, f.get(record));
    return v;
}

void recordFromValue(std::type_index cls, void* record, const Value& v) {
    const RecordInfo* info = TypeRegistry::instance().record(cls);
    assert(info && "record type used in a field but never registered");
    if (!info) return;
    // Only the fields named in the value are written; the others keep what they hold, which lets
    // data give just part of a record. Unknown names are passed over here, while coerceValue
    // reports them as errors.
    for (const auto& [name, fv] : v.fields)
        if (const FieldInfo* f = info->field(name)) f->set(record, fv);
}

std::string enumMemberName(std::type_index cls, std::int64_t value) {
    const EnumInfo* e = TypeRegistry::instance().enumeration(cls);
    return e ? e->memberName(value) : std::to_string(value);
}

namespace {

bool isNumber(const Value& v) {
    return v.kind == ValueKind::Int || v.kind == ValueKind::Float;
}
// Call it only after isNumber: any kind but Int is read as a float.
double asNumber(const Value& v) {
    return v.kind == ValueKind::Int ? static_cast<double>(v.i) : v.f;
}

// The hook is kept behind a function so that references can be checked against scene types without
// this file depending on them. It is null until setReferenceCoercer is called.
ReferenceCoercer& referenceCoercer() {
    static ReferenceCoercer coercer = nullptr;
    return coercer;
}

bool coerceRef(const FieldType& type, const Value& in, Value& out, std::string& why) {
    if (in.kind == ValueKind::Null) {
        out = Value::object({});
        return true;
    }
    if (in.kind != ValueKind::ObjectRef) {
        why = "expected " + type.describe();
        return false;
    }
    Object* o = Object::resolve(in.ref);
    // A handle whose target was destroyed is accepted and becomes the empty reference, the same
    // result as Null.
    if (!o) {
        out = Value::object({});
        return true;
    }
    if (!referenceCoercer()) {
        why = "expected " + type.describe() + ", but no scene types are registered";
        return false;
    }
    // Whether this live object fits the declared class, and what goes into out, is left to the
    // hook.
    return referenceCoercer()(type, o, out, why);
}

}  // namespace

void setReferenceCoercer(ReferenceCoercer coercer) {
    referenceCoercer() = coercer;
}

// Converts one value to the declared type. On failure it returns false with the reason in why;
// arrays and records are built aside, so a bad item leaves no half-filled result in out. Pass why
// in empty, because the general message at the end is only written when no case has given a closer
// one.
bool coerceValue(const FieldType& type, const Value& in, Value& out, std::string& why) {
    switch (type.kind) {
        case ValueKind::Null:
            // A field type of kind Null accepts any input and turns it into null.
            out = Value::null();
            return true;
        case ValueKind::Bool:
            // Throughout this switch, break means the input has the wrong form and leads to the
            // general message at the end.
            if (in.kind != ValueKind::Bool) break;
            out = in;
            return true;
        case ValueKind::Int: {
            std::int64_t x = 0;
            if (in.kind == ValueKind::Int) {
                x = in.i;
            } else if (in.kind == ValueKind::Float && std::isfinite(in.f) && in.f == std::floor(in.f)) {
                // -2^63 is the least int64 and 2^63 already beyond the greatest.
                if (!(in.f >= -9223372036854775808.0 && in.f < 9223372036854775808.0)) {
                    // This range test must come before the cast, since converting a double outside
                    // int64 is undefined in C++. For example, 1e19 is a whole number but is
                    // refused here.
                    why = "the integer " + in.toString() + " is out of range (the field holds " +
                          std::to_string(type.minInt) + " to " + std::to_string(type.maxInt) + ")";
                    return false;
                }
                // Whole floats pass as integers: 3.0 becomes 3, while 3.5 failed the floor test
                // above. The finite test is needed there because infinity equals its own floor.
                x = static_cast<std::int64_t>(in.f);
            } else {
                break;
            }
            // The field's own, often narrower range is applied last, so 300 is refused for an
            // 8-bit field although it fits int64.
            if (!type.holdsInteger(x, why)) return false;
            out = Value::integer(x);
            return true;
        }
        case ValueKind::Float:
            if (!isNumber(in)) break;
            // Integers widen to double here, which is exact up to 2^53.
            out = Value::number(asNumber(in));
            return true;
        case ValueKind::String:
            if (in.kind != ValueKind::String) break;
            out = in;
            return true;
        case ValueKind::Enum: {
            const EnumInfo* e = type.enumInfo();
            if (!e) {
                why = "the enumeration " + type.className() + " is not registered";
                return false;
            }
            // Strings and enumeration values are both matched by member name; the number an Enum
            // value carries is replaced by the one this enumeration gives that name.
            if (in.kind == ValueKind::String || in.kind == ValueKind::Enum) {
                auto n = e->valueOf(in.s);
                if (!n) break;
                out = Value::enumeration(*n, in.s);
                return true;
            }
            if (in.kind == ValueKind::Int) {
                // As in data: a number must be one of the members, which the C++ enum holds.
                for (const auto& [member, value] : e->members)
                    if (value == in.i) {
                        // When two members share a number, the first one listed gives the name.
                        out = Value::enumeration(in.i, member);
                        return true;
                    }
                std::string names;
                for (const auto& [member, value] : e->members) names += (names.empty() ? "" : ", ") + member;
                why = std::to_string(in.i) + " is not a value of " + e->name + " (expected one of " + names + ")";
                return false;
            }
            break;
        }
        case ValueKind::ObjectRef:
            return coerceRef(type, in, out, why);
        case ValueKind::Vec3:
            if (in.kind == ValueKind::Vec3) {
                out = in;
                return true;
            }
            // A list of exactly three numbers also counts as a vector, and integers and floats may
            // be mixed, as in [1, 2.5, 0].
            if (in.kind == ValueKind::Array && in.items.size() == 3 && isNumber(in.items[0]) && isNumber(in.items[1]) &&
                isNumber(in.items[2])) {
                out = Value::vec3(Vec3(asNumber(in.items[0]), asNumber(in.items[1]), asNumber(in.items[2])));
                return true;
            }
            break;
        case ValueKind::Color:
            if (in.kind == ValueKind::Color) {
                out = in;
                return true;
            }
            if (in.kind == ValueKind::Array && (in.items.size() == 3 || in.items.size() == 4)) {
                // Channels start at 1, so a list of three gives an opaque colour. The numbers are
                // taken as they are, not divided by 255 as the hex form is.
                float ch[4] = {1, 1, 1, 1};
                for (std::size_t k = 0; k < in.items.size(); ++k) {
                    if (!isNumber(in.items[k])) {
                        why = "expected " + type.describe();
                        return false;
                    }
                    ch[k] = static_cast<float>(asNumber(in.items[k]));
                }
                out = Value::color(Color{ch[0], ch[1], ch[2], ch[3]});
                return true;
            }
            if (in.kind == ValueKind::String && (in.s.size() == 7 || in.s.size() == 9) && in.s[0] == '#') {
                // Alpha starts at 255 and is only replaced by the nine-character form. For
                // "#FF8000" the loop runs (7 - 1) / 2 = 3 times and gives 255, 128, 0, so the
                // colour is 1, about 0.502, 0 and alpha 1.
                unsigned parts[4] = {0, 0, 0, 255};
                bool ok = true;
                for (std::size_t k = 0; k < (in.s.size() - 1) / 2; ++k) {
                    std::string hex = in.s.substr(1 + 2 * k, 2);
                    char* end = nullptr;
                    parts[k] = static_cast<unsigned>(std::strtoul(hex.c_str(), &end, 16));
                    // The parse must use up both characters: in "1G" it stops at the G, end is not
                    // at the terminator, and the whole colour is refused.
                    ok = ok && end && *end == '\0';
                }
                if (!ok) break;
                out = Value::color(Color{parts[0] / 255.f, parts[1] / 255.f, parts[2] / 255.f, parts[3] / 255.f});
                return true;
            }
            break;
        case ValueKind::Array: {
            if (in.kind != ValueKind::Array) break;
            Value r;
            r.kind = ValueKind::Array;
            for (std::size_t k = 0; k < in.items.size(); ++k) {
                Value item;
                // Each item gets a fresh reason string, so that its message starts empty and can
                // be prefixed with the item's index.
                std::string sub;
                if (!coerceValue(*type.element, in.items[k], item, sub)) {
                    why = "[" + std::to_string(k) + "]: " + sub;
                    return false;
                }
                r.items.push_back(std::move(item));
            }
            out = std::move(r);
            return true;
        }
        case ValueKind::Record: {
            if (in.kind != ValueKind::Record) break;
            const RecordInfo* info = type.recordInfo();
            if (!info) {
                why = "the record " + type.className() + " is not registered";
                return false;
            }
            Value r;
            r.kind = ValueKind::Record;
            for (const auto& [name, fv] : in.fields) {
                const FieldInfo* f = info->field(name);
                // A misspelt field name is an error, but a field left out is not: the result holds
                // only the fields that were given.
                if (!f) {
                    why = "." + name + ": " + info->name + " has no field \"" + name + "\"";
                    return false;
                }
                Value item;
                std::string sub;
                if (!coerceValue(f->type, fv, item, sub)) {
                    // Builds a path to the fault while the recursion unwinds. If item 2 of the
                    // field "points" is bad, the inner reason starts with "[2]: " and the result
                    // starts with ".points[2]: "; a reason that starts with no path gets ": " in
                    // front.
                    why = "." + name + (sub.starts_with("[") || sub.starts_with(".") ? "" : ": ") + sub;
                    return false;
                }
                r.fields.emplace_back(name, std::move(item));
            }
            out = std::move(r);
            return true;
        }
        case ValueKind::Asset:
            // Null stands for no asset and is a valid input.
            if (in.kind == ValueKind::Null) {
                out = Value::null();
                return true;
            }
            if (in.kind != ValueKind::Asset) break;
            out = in;
            return true;
    }
    // Reached only through break. The reason is kept if it was already set, so a closer message is
    // not replaced by this one.
    if (why.empty()) why = "expected " + type.describe() + ", found " + in.toString();
    return false;
}

}  // namespace qv
