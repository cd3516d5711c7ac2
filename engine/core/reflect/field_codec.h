// FieldCodec<T>: how a C++ field type maps to the registry's declared type and dynamic value.
// Covered: bool, integers, floats, strings, registered enumerations, Vec3, Color, Ref<T> (scene
// objects and components), std::shared_ptr<T> (assets: clips, fonts, data assets loaded by
// path), std::vector<T>, and any other struct as a registered record.
#pragma once

#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reflect/value.h"

namespace qv {

// Implemented with the registry (type_registry.cpp), so that this header needs no record table.
Value recordToValue(std::type_index cls, const void* record);
void recordFromValue(std::type_index cls, void* record, const Value& v);
std::string enumMemberName(std::type_index cls, std::int64_t value);

// The values of integer type T, as far as the registry's 64-bit values reach.
template <class T>
constexpr std::int64_t integerMin() {
    return static_cast<std::int64_t>(std::numeric_limits<T>::min());
}
template <class T>
constexpr std::int64_t integerMax() {
    // The top of a 64-bit unsigned type does not fit in int64, so its range is cut at 2^63 - 1.
    // Smaller unsigned types keep their real maximum, such as 255 for an 8-bit one.
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t))
        return std::numeric_limits<std::int64_t>::max();
    else
        return static_cast<std::int64_t>(std::numeric_limits<T>::max());
}
// Puts the C++ type's own range into the field type, so that coerceValue can refuse a number
// before set() would have to narrow it. An 8-bit unsigned field gets 0 to 255.
template <class T>
FieldType integerFieldType(ValueKind kind) {
    FieldType t = FieldType::of(kind);
    t.minInt = integerMin<T>();
    t.maxInt = integerMax<T>();
    return t;
}

// The fallback when no specialization below matches. A new field type that is not a plain record
// needs its own specialization; otherwise a class lands here as a record and anything else, such
// as a raw pointer, stops at the static_assert.
template <class T, class Enable = void>
struct FieldCodec {
    // Any other class type is a record: a plain struct registered with registerRecord.
    static_assert(std::is_class_v<T>, "this field type has no codec");
    static FieldType type() {
        FieldType t;
        t.kind = ValueKind::Record;
        t.cls = typeid(T);
        return t;
    }
    // The template passes only the class id and an untyped address; the registry finds the field
    // list by that id. The id and the address must therefore belong to the same T.
    static Value get(const T& x) { return recordToValue(typeid(T), &x); }
    static void set(T& x, const Value& v) { recordFromValue(typeid(T), &x, v); }
};

template <>
struct FieldCodec<bool> {
    static FieldType type() { return FieldType::of(ValueKind::Bool); }
    static Value get(bool x) { return Value::boolean(x); }
    static void set(bool& x, const Value& v) { x = v.b; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static FieldType type() { return integerFieldType<T>(ValueKind::Int); }
    static Value get(T x) { return Value::integer(static_cast<std::int64_t>(x)); }
    // Values reach here checked against type() (coerceValue); anything else is a caller's slip.
    static void set(T& x, const Value& v) {
        assert(v.i >= integerMin<T>() && v.i <= integerMax<T>());
        x = static_cast<T>(v.i);
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static FieldType type() { return FieldType::of(ValueKind::Float); }
    static Value get(T x) { return Value::number(static_cast<double>(x)); }
    // Narrowing to float rounds, so a double read from data may not come back digit for digit.
    static void set(T& x, const Value& v) { x = static_cast<T>(v.f); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    // The range is that of the underlying type, while cls lets the registry find the member names.
    // Membership is checked in coerceValue, not by this range.
    static FieldType type() {
        FieldType t = integerFieldType<std::underlying_type_t<T>>(ValueKind::Enum);
        t.cls = typeid(T);
        return t;
    }
    // The value carries both number and name. For an enumeration that is not registered, the name
    // is the number written in digits.
    static Value get(T x) {
        const auto n = static_cast<std::int64_t>(x);
        return Value::enumeration(n, enumMemberName(typeid(T), n));
    }
    static void set(T& x, const Value& v) {
        using U = std::underlying_type_t<T>;
        assert(v.i >= integerMin<U>() && v.i <= integerMax<U>());
        x = static_cast<T>(v.i);
    }
};

template <>
struct FieldCodec<std::string> {
    static FieldType type() { return FieldType::of(ValueKind::String); }
    static Value get(const std::string& x) { return Value::string(x); }
    static void set(std::string& x, const Value& v) { x = v.s; }
};

template <>
struct FieldCodec<Vec3> {
    static FieldType type() { return FieldType::of(ValueKind::Vec3); }
    static Value get(Vec3 x) { return Value::vec3(x); }
    static void set(Vec3& x, const Value& v) { x = v.v; }
};

template <>
struct FieldCodec<Color> {
    static FieldType type() { return FieldType::of(ValueKind::Color); }
    static Value get(Color x) { return Value::color(x); }
    static void set(Color& x, const Value& v) { x = v.c; }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static FieldType type() {
        FieldType t;
        t.kind = ValueKind::ObjectRef;
        t.cls = typeid(T);
        return t;
    }
    // A reference to a destroyed object is written as the zero handle, so the stale handle never
    // leaves the field.
    static Value get(const Ref<T>& r) { return Value::object(r.get() ? r.handle() : ObjectHandle{}); }
    // A dead handle, or a live object that is not a T, makes the cast give null, and the reference
    // ends up unset instead of keeping its old target.
    static void set(Ref<T>& r, const Value& v) { r = Ref<T>(dynamic_cast<T*>(Object::resolve(v.ref))); }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static FieldType type() {
        FieldType t;
        t.kind = ValueKind::Asset;
        t.cls = typeid(T);
        return t;
    }
    static Value get(const std::shared_ptr<T>& p) {
        Value r;
        // An empty pointer becomes a Null value, which coerceValue accepts for an asset field.
        r.kind = p ? ValueKind::Asset : ValueKind::Null;
        // The value shares ownership, so the asset lives at least as long as the value does.
        // Constness is removed first because a pointer to const cannot convert to plain void.
        r.asset = std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(p));
        return r;
    }
    // The cast back from void does no check of its own: the asset must have been stored as this
    // same T.
    static void set(std::shared_ptr<T>& p, const Value& v) { p = std::static_pointer_cast<T>(v.asset); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static FieldType type() {
        FieldType t;
        t.kind = ValueKind::Array;
        // Element types nest by recursion: a vector of vectors of int gives Array of Array of Int.
        t.element = std::make_shared<FieldType>(FieldCodec<T>::type());
        return t;
    }
    static Value get(const std::vector<T>& xs) {
        Value r;
        r.kind = ValueKind::Array;
        for (const T& x : xs) r.items.push_back(FieldCodec<T>::get(x));
        return r;
    }
    static void set(std::vector<T>& xs, const Value& v) {
        // Clearing before the resize makes each element start from its default, so record fields
        // missing from the value do not keep what an earlier element held there.
        xs.clear();
        xs.resize(v.items.size());
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            // Each element is built in a temporary and then assigned, because std::vector<bool>
            // has no real bool& to hand to set().
            T tmp{};
            FieldCodec<T>::set(tmp, v.items[i]);
            xs[i] = std::move(tmp);
        }
    }
};

}  // namespace qv
