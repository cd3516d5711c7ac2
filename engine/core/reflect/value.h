// The dynamic value that the type registry reads and writes: what scene data, templates,
// scenarios and the test harness exchange with registered fields and operations.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace qv {

enum class ValueKind { Null, Bool, Int, Float, String, Enum, ObjectRef, Vec3, Color, Array, Record, Asset };

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, std::int64_t>> members;

    std::optional<std::int64_t> valueOf(const std::string& member) const;
    std::string memberName(std::int64_t value) const;  // the number as text when no member has it
};

struct RecordInfo;
struct TypeInfo;

// The declared type of a field, a parameter or an array element.
struct FieldType {
    ValueKind kind = ValueKind::Null;
    // Enum, Record, ObjectRef (the component class; GameObject for scene objects), Asset (the
    // asset class). Resolved through the registry when used, so registration order is free.
    std::optional<std::type_index> cls;
    std::shared_ptr<const FieldType> element;  // Array
    // Int and Enum: the values the C++ type holds (an int field cannot take 2^32), which the
    // readers check before anything is narrowed.
    std::int64_t minInt = INT64_MIN;
    std::int64_t maxInt = INT64_MAX;

    static FieldType of(ValueKind k) {
        FieldType t;
        t.kind = k;
        return t;
    }

    const EnumInfo* enumInfo() const;
    const RecordInfo* recordInfo() const;
    // The registered name of cls ("GameObject" for scene objects).
    std::string className() const;
    bool refersToGameObject() const;
    // For messages: "int", "string", "reference to Slider", "array of reference to GameObject".
    std::string describe() const;
    // Int and Enum: whether `x` lies in minInt..maxInt; when not, `why` says so and gives the range.
    bool holdsInteger(std::int64_t x, std::string& why) const;
};

struct ValueField;

struct Value {
    ValueKind kind = ValueKind::Null;
    bool b = false;
    std::int64_t i = 0;  // Int, Enum
    double f = 0.0;
    std::string s;     // String; the member name for Enum; the path for Asset
    ObjectHandle ref;  // ObjectRef
    Vec3 v{0, 0, 0};
    Color c;
    std::vector<Value> items;        // Array
    std::vector<ValueField> fields;  // Record
    std::shared_ptr<void> asset;     // Asset

    static Value null();
    static Value boolean(bool x);
    static Value integer(std::int64_t x);
    static Value number(double x);
    static Value string(std::string x);
    static Value enumeration(std::int64_t x, std::string member);
    static Value object(ObjectHandle h);
    static Value vec3(Vec3 x);
    static Value color(Color x);

    const Value* field(const std::string& name) const;
    // Human-readable, as scenario failures print it: 3, 0.5, "text", Umraa, none, /Root/Child.
    std::string toString() const;
};

// A named field of a record value (a pair would need Value complete where it is declared).
struct ValueField {
    ValueField(std::string n, Value v) : first(std::move(n)), second(std::move(v)) {}
    std::string first;
    Value second;
};

// Defined here, where ValueField is complete, so that every compiler can build Value's members.
inline Value Value::null() {
    return Value{};
}
inline Value Value::boolean(bool x) {
    Value r;
    r.kind = ValueKind::Bool;
    r.b = x;
    return r;
}
inline Value Value::integer(std::int64_t x) {
    Value r;
    r.kind = ValueKind::Int;
    r.i = x;
    return r;
}
inline Value Value::number(double x) {
    Value r;
    r.kind = ValueKind::Float;
    r.f = x;
    return r;
}
inline Value Value::string(std::string x) {
    Value r;
    r.kind = ValueKind::String;
    r.s = std::move(x);
    return r;
}
inline Value Value::enumeration(std::int64_t x, std::string member) {
    Value r;
    r.kind = ValueKind::Enum;
    r.i = x;
    r.s = std::move(member);
    return r;
}
inline Value Value::object(ObjectHandle h) {
    Value r;
    r.kind = ValueKind::ObjectRef;
    r.ref = h;
    return r;
}
inline Value Value::vec3(Vec3 x) {
    Value r;
    r.kind = ValueKind::Vec3;
    r.v = x;
    return r;
}
inline Value Value::color(Color x) {
    Value r;
    r.kind = ValueKind::Color;
    r.c = x;
    return r;
}

}  // namespace qv
