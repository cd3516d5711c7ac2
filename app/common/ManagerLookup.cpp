// Calls into managers and components by registered name, each failure told once at the call with
// the caller's name.
#include "app/common/ManagerLookup.h"

#include "engine/core/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/scenario/instances.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

// The live manager published under `manager` and its registered type; false after an error
// line when there is none.
bool findManager(const std::string& caller, const std::string& manager, const std::string& why, Object*& object,
                 const TypeInfo*& type) {
    // Two separate lookups by the same name are needed: the getter yields the live object, the
    // type registry its member tables. A getter can exist while returning null, so both the getter
    // and its result are tested.
    const scenario::InstanceGetter* getter = scenario::findInstanceGetter(manager);
    object = getter ? (*getter)() : nullptr;
    type = TypeRegistry::instance().type(manager);
    // selfMut yields null when the object is not of the registered type, so a name whose getter
    // and type disagree is refused here. Callers can therefore use object and type without further
    // checks once this returns true.
    if (object && type && type->selfMut(object)) return true;
    // `why` becomes the subject of the sentence, so callers pass the member they wanted. A call
    // for `Refresh` on an absent `Panels` reads "caller: Refresh needs the scene's Panels, and
    // there is none".
    log::error(caller + ": " + why + " needs the scene's " + manager + ", and there is none");
    return false;
}

GameObject* resolveObject(const Value& v) {
    // Both steps can give null: the reference may no longer resolve, or it may resolve to an
    // object that is not a GameObject.
    return v.kind == ValueKind::ObjectRef ? dynamic_cast<GameObject*>(Object::resolve(v.ref)) : nullptr;
}

// The first method of `type` called `operation` that takes as many arguments as are given.
const MethodInfo* methodTaking(const TypeInfo& type, const std::string& operation, std::size_t count) {
    // Only the number of parameters is compared, not their types, so among overloads of equal
    // length the first one listed is taken.
    for (const MethodInfo* method : type.findMethods(operation))
        if (method->params.size() == count) return method;
    return nullptr;
}

}  // namespace

bool managerPresent(const std::string& manager) {
    const scenario::InstanceGetter* getter = scenario::findInstanceGetter(manager);
    // The getter is tested before it is called, since an unknown name has none.
    return getter && (*getter)() && TypeRegistry::instance().type(manager);
}

Value managerValue(const std::string& caller, const std::string& manager, const std::string& field) {
    Object* object = nullptr;
    const TypeInfo* type = nullptr;
    // findManager has already logged on failure, so returning null here adds no second line. The
    // other lookups below follow the same pattern.
    if (!findManager(caller, manager, field, object, type)) return Value::null();
    const FieldInfo* info = type->findField(field);
    if (!info) {
        log::error(caller + ": " + manager + " has no field " + field);
        return Value::null();
    }
    // The field may be declared on a base type: read it through the level that declares it.
    for (const TypeInfo* t = type; t; t = t->base())
        if (t->field(field) == info) return info->get(t->self(object));
    return Value::null();
}

bool callManager(const std::string& caller, const std::string& manager, const std::string& operation,
                 const std::vector<Value>& args) {
    Object* object = nullptr;
    const TypeInfo* type = nullptr;
    if (!findManager(caller, manager, operation, object, type)) return false;
    // With the default empty `args` this looks for an overload without parameters; two arguments
    // match only an overload that takes two.
    const MethodInfo* method = methodTaking(*type, operation, args.size());
    if (!method) {
        log::error(caller + ": " + manager + " has no operation " + operation + " taking " +
                   std::to_string(args.size()) + " arguments");
        return false;
    }
    // Whatever the method returns is dropped. The true below means that the method was found and
    // called, not that it achieved anything.
    method->call(type->selfMut(object), args);
    return true;
}

GameObject* managerSlot(const std::string& caller, const std::string& manager, const std::string& slot) {
    Object* object = nullptr;
    const TypeInfo* type = nullptr;
    // The wording "the slot X" is passed as the reason, so a missing manager's error line names
    // the slot.
    if (!findManager(caller, manager, "the slot " + slot, object, type)) return nullptr;
    const FieldInfo* field = type->findField(slot);
    // An unknown field, an empty slot and a value that is no GameObject all end as null and share
    // the one error line below.
    GameObject* found = field ? resolveObject(field->get(type->self(object))) : nullptr;
    if (!found) log::error(caller + ": the slot " + slot + " of " + manager + " holds no scene object");
    return found;
}

GameObject* managerSlotAt(const std::string& caller, const std::string& manager, const std::string& slot, int index) {
    const Value list = managerValue(caller, manager, slot);
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // number. With three entries, 0 to 2 are read, while -1 and 3 give null.
    GameObject* found =
        index >= 0 && static_cast<std::size_t>(index) < list.items.size() ? resolveObject(list.items[index]) : nullptr;
    // managerValue returns Null after logging a missing manager or field, so a Null list adds no
    // second line here.
    if (!found && list.kind != ValueKind::Null)
        log::error(caller + ": entry " + std::to_string(index) + " of " + manager + "." + slot +
                   " holds no scene object");
    return found;
}

GameObject* mapPanel(const std::string& caller, int character, int language) {
    const Value maps = managerValue(caller, "UIPanelsReference", "mapsUmrra");
    if (maps.kind == ValueKind::Null) return nullptr;
    // Stays null if any step below fails, so one message covers a bad index, a missing member and
    // an empty map. Character 1 with language 0 reads mapsUmrra[1].mapsLanguage[0].map.
    GameObject* found = nullptr;
    if (character >= 0 && static_cast<std::size_t>(character) < maps.items.size())
        if (const Value* languages = maps.items[character].field("mapsLanguage"))
            if (language >= 0 && static_cast<std::size_t>(language) < languages->items.size())
                if (const Value* map = languages->items[language].field("map")) found = resolveObject(*map);
    if (!found)
        log::error(caller + ": there is no rite map for character " + std::to_string(character) + " and language " +
                   std::to_string(language));
    return found;
}

bool setComponentField(const std::string& caller, GameObject* object, const std::string& type, const std::string& field,
                       const Value& value) {
    Component* component = object ? object->componentByTypeName(type) : nullptr;
    if (!component) {
        log::error(caller + ": " + field + " needs a " + type + " on " + (object ? object->path() : "(none)") +
                   ", and there is none");
        return false;
    }
    // Starts at the component's own type and climbs to its bases, so the most derived declaration
    // of a name wins. `t` is then the level that declares the field, and selfMut below gives the
    // pointer that level's setter expects.
    for (const TypeInfo* t = component->typeInfo(); t; t = t->base())
        if (const FieldInfo* info = t->field(field)) {
            Value fitted;
            std::string why;
            // A read-only field skips the coercion and leaves `why` empty, which is how the error
            // line picks its text. The component is untouched on either failure, since the coerced
            // value goes into `fitted` first.
            if (info->readOnly || !coerceValue(info->type, value, fitted, why)) {
                log::error(caller + ": " + type + "." + field +
                           " cannot be set: " + (why.empty() ? "it is read-only" : why));
                return false;
            }
            info->set(t->selfMut(component), fitted);
            return true;
        }
    log::error(caller + ": " + type + " has no field " + field);
    return false;
}

bool callComponent(const std::string& caller, GameObject* object, const std::string& type,
                   const std::string& operation) {
    // The error line below asks the object for its path, so a null object leaves here, with
    // nothing logged.
    if (!object) return false;
    const TypeInfo* info = TypeRegistry::instance().type(type);
    const MethodInfo* method = info ? methodTaking(*info, operation, 0) : nullptr;
    // Components made in code carry no registered type, so each is asked whether it is one.
    void* self = nullptr;
    if (method)
        for (const auto& component : object->components())
            if ((self = info->selfMut(component.get()))) break;
    // Still null when the type is not registered, when it has no such operation without
    // parameters, or when no component on the object is of that type.
    if (!self) {
        log::error(caller + ": " + object->path() + " has no " + type + " to " + operation);
        return false;
    }
    method->call(self, {});
    return true;
}

}  // namespace qv::app
