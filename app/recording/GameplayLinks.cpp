// The lookups by registered name: the published instance (or the only live component of the
// type), then the field through its registered type or a base of it.
#include "app/recording/GameplayLinks.h"

#include "app/state/GenderManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/scenario/instances.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace qv::app::gameplay {
namespace {

Object* published(const std::string& type) {
    if (const scenario::InstanceGetter* getter = scenario::findInstanceGetter(type))
        if (Object* live = (*getter)()) return live;
    const std::vector<Component*> found = World::current().findComponentsByTypeName(type);
    return found.empty() ? nullptr : found.front();
}

std::optional<Value> fieldOf(const std::string& type, const std::string& field) {
    Object* owner = published(type);
    if (!owner) {
        log::error("SoundRecorederPanel: there is no " + type + " to read " + field + " of");
        return std::nullopt;
    }
    for (const TypeInfo* t = TypeRegistry::instance().type(type); t; t = t->base())
        if (const FieldInfo* f = t->field(field))
            if (const void* self = t->self(owner)) return f->get(self);
    log::error("SoundRecorederPanel: " + type + " has no field " + field);
    return std::nullopt;
}

GameObject* objectOf(const Value& v) {
    Object* target = Object::resolve(v.ref);
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return component->gameObject();
    return nullptr;
}

GameObject* slotOf(const std::string& type, const std::string& field) {
    const std::optional<Value> v = fieldOf(type, field);
    if (!v) return nullptr;
    GameObject* object = v->kind == ValueKind::ObjectRef ? objectOf(*v) : nullptr;
    if (!object) log::error("SoundRecorederPanel: the slot " + field + " of " + type + " is empty");
    return object;
}

}  // namespace

std::optional<int> umraStep() {
    const std::optional<Value> v = fieldOf("UmraSteps", "currentStep");
    if (!v || v->kind != ValueKind::Int) return std::nullopt;
    return static_cast<int>(v->i);
}

GameObject* panelSlot(const std::string& field) { return slotOf("UIPanelsReference", field); }

GameObject* cameraSlot(const std::string& field) { return slotOf("CameraManagers", field); }

GameObject* currentMapPanel() {
    const std::optional<Value> maps = fieldOf("UIPanelsReference", "mapsUmrra");
    if (!maps || !GenderManager::instance || !SettingDataManeger::instance) {
        log::error("SoundRecorederPanel: the current map needs UIPanelsReference, GenderManager and SettingDataManeger");
        return nullptr;
    }
    const auto character = static_cast<std::size_t>(GenderManager::instance->currentIndex);
    const auto language = static_cast<std::size_t>(SettingDataManeger::instance->Language());
    if (character < maps->items.size())
        if (const Value* languages = maps->items[character].field("mapsLanguage"); languages && language < languages->items.size())
            if (const Value* map = languages->items[language].field("map"))
                if (GameObject* panel = objectOf(*map)) return panel;
    log::error("SoundRecorederPanel: there is no map panel for character " + std::to_string(character) +
               " and language " + std::to_string(language));
    return nullptr;
}

}  // namespace qv::app::gameplay
