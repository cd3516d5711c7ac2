// The rites' calls into managers they cannot include, made by registered name, each failure told
// once at the call with the caller's name.
#include "app/rites/SceneManagers.h"

#include <string>

#include "app/state/GenderManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/scenario/instances.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::app::rites {
namespace {

// The live manager published under `manager` and its registered type; false after an error
// line when there is none.
bool findManager(const std::string& caller, const std::string& manager, const std::string& why, Object*& object,
                 const TypeInfo*& type) {
    const scenario::InstanceGetter* getter = scenario::findInstanceGetter(manager);
    object = getter ? (*getter)() : nullptr;
    type = TypeRegistry::instance().type(manager);
    if (object && type && type->selfMut(object)) return true;
    log::error(caller + ": " + why + " needs the scene's " + manager + ", and there is none");
    return false;
}

GameObject* resolveObject(const Value& v) {
    return v.kind == ValueKind::ObjectRef ? dynamic_cast<GameObject*>(Object::resolve(v.ref)) : nullptr;
}

}  // namespace

bool managerPresent(const std::string& manager) {
    const scenario::InstanceGetter* getter = scenario::findInstanceGetter(manager);
    return getter && (*getter)() && TypeRegistry::instance().type(manager);
}

Value managerValue(const std::string& caller, const std::string& manager, const std::string& field) {
    Object* object = nullptr;
    const TypeInfo* type = nullptr;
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

GameObject* managerSlotAt(const std::string& caller, const std::string& manager, const std::string& slot, int index) {
    const Value list = managerValue(caller, manager, slot);
    GameObject* found =
        index >= 0 && static_cast<std::size_t>(index) < list.items.size() ? resolveObject(list.items[index]) : nullptr;
    if (!found && list.kind != ValueKind::Null)
        log::error(caller + ": entry " + std::to_string(index) + " of " + manager + "." + slot +
                   " holds no scene object");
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
    for (const TypeInfo* t = component->typeInfo(); t; t = t->base())
        if (const FieldInfo* info = t->field(field)) {
            Value fitted;
            std::string why;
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

bool callManager(const std::string& caller, const std::string& manager, const std::string& operation,
                 const std::vector<Value>& args) {
    Object* object = nullptr;
    const TypeInfo* type = nullptr;
    if (!findManager(caller, manager, operation, object, type)) return false;
    for (const MethodInfo* method : type->findMethods(operation))
        if (method->params.size() == args.size()) {
            method->call(type->selfMut(object), args);
            return true;
        }
    log::error(caller + ": " + manager + " has no operation " + operation + " taking " + std::to_string(args.size()) +
               " arguments");
    return false;
}

GameObject* managerSlot(const std::string& caller, const std::string& manager, const std::string& slot) {
    Object* object = nullptr;
    const TypeInfo* type = nullptr;
    if (!findManager(caller, manager, "the slot " + slot, object, type)) return nullptr;
    const FieldInfo* field = type->findField(slot);
    GameObject* found = field ? resolveObject(field->get(type->self(object))) : nullptr;
    if (!found) log::error(caller + ": the slot " + slot + " of " + manager + " holds no scene object");
    return found;
}

void SetActiveCameraVedio(const std::string& caller, bool vedioCamera) {
    callManager(caller, "CameraManagers", "SetActiveCameraVedio", {Value::boolean(vedioCamera)});
}

void ActiveMainPanels(const std::string& caller, bool value) {
    callManager(caller, "UIPanelsReference", "ActiveMainPanels", {Value::boolean(value)});
}

GameObject* panelSlot(const std::string& caller, const std::string& slot) {
    return managerSlot(caller, "UIPanelsReference", slot);
}

GameObject* cameraSlot(const std::string& caller, const std::string& slot) {
    return managerSlot(caller, "CameraManagers", slot);
}

GameObject* CurrentMapPanel(const std::string& caller) {
    Object* object = nullptr;
    const TypeInfo* type = nullptr;
    if (!findManager(caller, "UIPanelsReference", "the rite map", object, type)) return nullptr;
    if (!GenderManager::instance || !SettingDataManeger::instance) {
        log::error(caller + ": the rite map needs a GenderManager and a SettingDataManeger");
        return nullptr;
    }
    const int character = GenderManager::instance->currentIndex;
    const int language = SettingDataManeger::instance->Language();
    const FieldInfo* field = type->findField("mapsUmrra");
    const Value maps = field ? field->get(type->self(object)) : Value::null();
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

void RemoveInstruction(const std::string& caller) {
    callManager(caller, "instructionPanel", "RemoveInstruction");
}

void ReplaceInstruction(const std::string& caller, int index) {
    if (callManager(caller, "instructionPanel", "RemoveInstruction"))
        callManager(caller, "instructionPanel", "ShowInstrction", {Value::integer(index)});
}

}  // namespace qv::app::rites
