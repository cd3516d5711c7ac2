// The registry of component types, records (plain serialisable structs), enumerations and data
// assets, each under the name its subsystem gives it. The scene loader builds objects from it,
// Instantiate copies through it, and scenarios read fields and call operations through it.
//
//   registerEnum<PlayType>("PlayType", {{"FreePlay", 0}, {"Umraa", 1}});
//   registerType<PlayTypeManager>("PlayTypeManager")
//       .field("currentPlayType", &PlayTypeManager::currentPlayType);
//   registerType<Priority>("Priority")
//       .field("instanceManager", &Priority::instanceManager, Required);
//   registerType<GameSceneManager>("GameSceneManager").method("OpenScene", &GameSceneManager::OpenScene);
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect/field_codec.h"

namespace qv {

inline constexpr bool Required = true;

struct FieldInfo {
    std::string name;
    FieldType type;
    bool required = false;  // a slot the data must fill (non-empty reference, non-empty array)
    bool readOnly = false;
    std::function<Value(const void* owner)> get;
    std::function<void(void* owner, const Value& v)> set;  // v already matches `type`
};

struct MethodInfo {
    std::string name;
    std::vector<FieldType> params;
    FieldType result;  // kind Null for void
    std::function<Value(void* owner, const std::vector<Value>& args)> call;
};

struct RecordInfo {
    std::string name;
    std::type_index cls = typeid(void);
    std::vector<FieldInfo> fields;
    std::function<std::shared_ptr<void>()> create;  // a default-constructed record

    const FieldInfo* field(const std::string& n) const;
};

struct TypeInfo : RecordInfo {
    std::string baseName;  // registered base type, if any ("Selectable" for a Button)
    std::vector<MethodInfo> methods;
    // Component types: made by the scene layer, which knows what a component is.
    std::function<std::unique_ptr<Object>()> factory;
    std::uint8_t hooks = 0;
    std::function<const void*(const Object*)> self;  // Object* -> T* as void*, null if not a T
    std::function<void*(Object*)> selfMut;

    const TypeInfo* base() const;
    bool isA(const std::string& typeName) const;
    // Looks through the base chain too.
    const FieldInfo* findField(const std::string& n) const;
    std::vector<const MethodInfo*> findMethods(const std::string& n) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    const TypeInfo* type(const std::string& name) const;
    const TypeInfo* type(std::type_index cls) const;
    const RecordInfo* record(const std::string& name) const;
    const RecordInfo* record(std::type_index cls) const;
    const EnumInfo* enumeration(std::type_index cls) const;
    const EnumInfo* enumeration(const std::string& name) const;
    std::string nameOf(std::type_index cls) const;  // any registered kind; "" if none
    std::vector<const TypeInfo*> types() const;

    TypeInfo& addType(std::unique_ptr<TypeInfo> t);
    RecordInfo& addRecord(std::unique_ptr<RecordInfo> r);
    void addEnum(std::type_index cls, EnumInfo e);
    void addName(std::type_index cls, std::string name);  // asset classes, GameObject
    // The class of scene objects, which reference fields may name instead of a component.
    void setSceneObjectClass(std::type_index cls);
    std::optional<std::type_index> sceneObjectClass() const { return sceneObjectClass_; }

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> typesByClass_;
    std::unordered_map<std::string, std::unique_ptr<RecordInfo>> records_;
    std::unordered_map<std::type_index, RecordInfo*> recordsByClass_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
    std::unordered_map<std::type_index, std::string> names_;
    std::vector<std::unique_ptr<TypeInfo>> retiredTypes_;
    std::vector<std::unique_ptr<RecordInfo>> retiredRecords_;
    std::optional<std::type_index> sceneObjectClass_;
};

// Converts and checks a value against a declared type: ints widen to floats, enum members are
// looked up by name or number, references must point to a live object of the right class.
// On failure returns false and says what was expected in `why`.
bool coerceValue(const FieldType& type, const Value& in, Value& out, std::string& why);

// What makes a reference fit a field depends on what scene objects and components are, which
// this layer does not know: the scene layer installs the check at start-up. `target` is live.
using ReferenceCoercer = bool (*)(const FieldType& type, Object* target, Value& out, std::string& why);
void setReferenceCoercer(ReferenceCoercer coercer);

// A field read and written straight through a data member; components and records alike.
template <class O, class M>
FieldInfo memberField(const std::string& name, M O::*member, bool required) {
    FieldInfo f;
    f.name = name;
    f.type = FieldCodec<M>::type();
    f.required = required;
    f.get = [member](const void* o) { return FieldCodec<M>::get(static_cast<const O*>(o)->*member); };
    f.set = [member](void* o, const Value& v) { FieldCodec<M>::set(static_cast<O*>(o)->*member, v); };
    return f;
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(const std::string& name, M T::*member, bool required = false) {
        info_.fields.push_back(memberField(name, member, required));
        return *this;
    }

    // A value reached through functions (a label's text, a slider's value).
    template <class V, class G, class S>
    TypeBuilder& property(const std::string& name, G getter, S setter) {
        FieldInfo f;
        f.name = name;
        f.type = FieldCodec<V>::type();
        f.get = [getter](const void* o) { return FieldCodec<V>::get(getter(*static_cast<const T*>(o))); };
        f.set = [setter](void* o, const Value& v) {
            V tmp{};
            FieldCodec<V>::set(tmp, v);
            setter(*static_cast<T*>(o), tmp);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class V, class G>
    TypeBuilder& readOnly(const std::string& name, G getter) {
        FieldInfo f;
        f.name = name;
        f.type = FieldCodec<V>::type();
        f.readOnly = true;
        f.get = [getter](const void* o) { return FieldCodec<V>::get(getter(*static_cast<const T*>(o))); };
        f.set = [](void*, const Value&) {};
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C, class... Args>
    TypeBuilder& method(const std::string& name, R (C::*fn)(Args...)) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo m;
        m.name = name;
        m.params = {FieldCodec<std::decay_t<Args>>::type()...};
        if constexpr (!std::is_void_v<R>) m.result = FieldCodec<std::decay_t<R>>::type();
        m.call = [fn](void* o, const std::vector<Value>& args) {
            return invoke(static_cast<T*>(o), fn, args, std::index_sequence_for<Args...>{});
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    template <class B>
    TypeBuilder& base(const std::string& baseName) {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseName = baseName;
        return *this;
    }

private:
    template <class R, class C, class... Args, std::size_t... I>
    static Value invoke(T* o, R (C::*fn)(Args...), const std::vector<Value>& args, std::index_sequence<I...>) {
        std::tuple<std::decay_t<Args>...> converted;
        (FieldCodec<std::decay_t<Args>>::set(std::get<I>(converted), args[I]), ...);
        if constexpr (std::is_void_v<R>) {
            (o->*fn)(std::get<I>(converted)...);
            return Value::null();
        } else {
            return FieldCodec<std::decay_t<R>>::get((o->*fn)(std::get<I>(converted)...));
        }
    }

    TypeInfo& info_;
};

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}
    template <class M>
    RecordBuilder& field(const std::string& name, M R::*member, bool required = false) {
        info_.fields.push_back(memberField(name, member, required));
        return *this;
    }

private:
    RecordInfo& info_;
};

template <class R>
RecordBuilder<R> registerRecord(const std::string& name) {
    auto info = std::make_unique<RecordInfo>();
    info->name = name;
    info->cls = typeid(R);
    info->create = [] { return std::static_pointer_cast<void>(std::make_shared<R>()); };
    return RecordBuilder<R>(TypeRegistry::instance().addRecord(std::move(info)));
}

template <class E>
void registerEnum(const std::string& name, std::vector<std::pair<std::string, std::int64_t>> members) {
    static_assert(std::is_enum_v<E>);
    for ([[maybe_unused]] const auto& [member, value] : members)
        assert(value >= integerMin<std::underlying_type_t<E>>() && value <= integerMax<std::underlying_type_t<E>>() &&
               "an enumeration member outside the range of its C++ type");
    TypeRegistry::instance().addEnum(typeid(E), EnumInfo{name, std::move(members)});
}

// Names a class that fields may hold as an asset (std::shared_ptr<T>) or a reference.
template <class T>
void registerClassName(const std::string& name) {
    TypeRegistry::instance().addName(typeid(T), name);
}

}  // namespace qv
