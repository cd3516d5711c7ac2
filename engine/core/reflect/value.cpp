// Values and declared types: names, descriptions and printing.
#include "engine/core/reflect/value.h"

#include <cmath>
#include <cstdio>

#include "engine/core/reflect/type_registry.h"

namespace qv {

// Looks up and prints dynamic values and their declared types. A FieldType holds only a type
// index, so its enum, record and class name are fetched from TypeRegistry at each call, with null
// or a fallback text when nothing is registered. describe says what a type accepts, while toString
// prints what a Value holds; both recurse, through element types and through items and fields.
std::optional<std::int64_t> EnumInfo::valueOf(const std::string& member) const {
    for (const auto& [n, v] : members)
        if (n == member) return v;
    return std::nullopt;
}

// Members may share a number, and then the first listed wins: with A and B both 1, valueOf("B")
// gives 1 but memberName(1) gives "A".
std::string EnumInfo::memberName(std::int64_t value) const {
    for (const auto& [n, v] : members)
        if (v == value) return n;
    return std::to_string(value);
}

const EnumInfo* FieldType::enumInfo() const {
    return cls ? TypeRegistry::instance().enumeration(*cls) : nullptr;
}

const RecordInfo* FieldType::recordInfo() const {
    return cls ? TypeRegistry::instance().record(*cls) : nullptr;
}

bool FieldType::refersToGameObject() const {
    auto scene = TypeRegistry::instance().sceneObjectClass();
    return cls && scene && *cls == *scene;
}

std::string FieldType::className() const {
    if (!cls) return "";
    // Tested before nameOf, so the scene object class gets this name even if it was registered
    // under another.
    if (refersToGameObject()) return "GameObject";
    std::string n = TypeRegistry::instance().nameOf(*cls);
    return n.empty() ? std::string("an unregistered class (") + cls->name() + ")" : n;
}

std::string FieldType::describe() const {
    switch (kind) {
        case ValueKind::Null:
            return "nothing";
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::Int:
            return "an integer";
        case ValueKind::Float:
            return "a number";
        case ValueKind::String:
            return "a string";
        case ValueKind::Enum: {
            const EnumInfo* e = enumInfo();
            std::string s = "a member of " + className();
            if (e) {
                s += " (";
                for (std::size_t i = 0; i < e->members.size(); ++i) s += (i ? ", " : "") + e->members[i].first;
                s += ")";
            }
            return s;
        }
        case ValueKind::ObjectRef:
            return "a reference to " + className();
        case ValueKind::Vec3:
            return "a vector [x, y, z]";
        case ValueKind::Color:
            return "a colour [r, g, b, a] or \"#RRGGBB\"";
        case ValueKind::Array:
            return "an array of " + (element ? element->describe() : std::string("values"));
        case ValueKind::Record:
            return "a " + className() + " record";
        case ValueKind::Asset:
            return "a path to a " + className() + " asset";
    }
    return "a value";
}

// Both bounds are inclusive, and why is written only on failure. With maxInt 255, 255 passes and
// 256 is refused.
bool FieldType::holdsInteger(std::int64_t x, std::string& why) const {
    if (x >= minInt && x <= maxInt) return true;
    why = "the integer " + std::to_string(x) + " is out of range (the field holds " + std::to_string(minInt) + " to " +
          std::to_string(maxInt) + ")";
    return false;
}

// The pointer aims into this value's own fields, so it dangles once that vector is changed or
// destroyed. With duplicate names the first is found.
const Value* Value::field(const std::string& name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return &v;
    return nullptr;
}

static std::string formatNumber(double d) {
    // Whole numbers are printed in full, since %.6g would turn 1234567 into 1.23457e+06. The limit
    // keeps the text to 15 digits and a sign, well within the buffer. Infinities and NaN fail the
    // first test and go to %.6g.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[32];
    // Six significant digits hide the noise of a float widened to double: 0.1f prints as 0.1.
    std::snprintf(buf, sizeof buf, "%.6g", d);
    return buf;
}

std::string Value::toString() const {
    switch (kind) {
        case ValueKind::Null:
            return "none";
        case ValueKind::Bool:
            return b ? "true" : "false";
        case ValueKind::Int:
            return std::to_string(i);
        case ValueKind::Float:
            return formatNumber(f);
        case ValueKind::String:
            return "\"" + s + "\"";
        case ValueKind::Enum:
            return s.empty() ? std::to_string(i) : s;
        case ValueKind::ObjectRef: {
            // The handle is resolved at print time, so one that no longer yields an object prints
            // like a null value.
            Object* o = Object::resolve(ref);
            if (!o) return "none";
            return o->describe();
        }
        case ValueKind::Vec3:
            return formatNumber(v.x) + " " + formatNumber(v.y) + " " + formatNumber(v.z);
        case ValueKind::Color:
            return formatNumber(c.r) + " " + formatNumber(c.g) + " " + formatNumber(c.b) + " " + formatNumber(c.a);
        case ValueKind::Array: {
            std::string out = "[";
            for (std::size_t k = 0; k < items.size(); ++k) out += (k ? ", " : "") + items[k].toString();
            return out + "]";
        }
        case ValueKind::Record: {
            std::string out = "{";
            for (std::size_t k = 0; k < fields.size(); ++k)
                out += (k ? ", " : "") + fields[k].first + ": " + fields[k].second.toString();
            return out + "}";
        }
        case ValueKind::Asset:
            // The pointer decides, not the path: a value with a path but no asset prints none.
            return asset ? (s.empty() ? "asset" : s) : "none";
    }
    return "?";
}

}  // namespace qv
