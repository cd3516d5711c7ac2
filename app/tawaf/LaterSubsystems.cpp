// Calls into later subsystems by registered name, with one error line when they are absent.
#include "app/tawaf/LaterSubsystems.h"

#include "engine/core/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/scenario/instances.h"

namespace qv::app {

// Both functions reach a component through strings alone, so a misspelt name shows up at run time
// and not at compile time. Each gathers its type information and its target first, then answers a
// failed lookup with one logged error and false, leaving the target untouched. A true result means
// that the method was called or the field's setter was run.
bool callPublished(const std::string& typeName, const std::string& method, const std::vector<Value>& args) {
    const TypeInfo* type = TypeRegistry::instance().type(typeName);
    const scenario::InstanceGetter* getter = scenario::findInstanceGetter(typeName);
    Object* target = getter ? (*getter)() : nullptr;
    if (!type || !target) {
        log::error("No " + typeName + " in this scene: " + typeName + "." + method + " is left out");
        return false;
    }
    for (const MethodInfo* m : type->findMethods(method)) {
        // Overloads are told apart by argument count alone and the first fit is called: two args
        // skip a one-parameter overload, whatever the types.
        if (m->params.size() != args.size()) continue;
        if (void* self = type->selfMut(target)) {
            m->call(self, args);
            return true;
        }
    }
    log::error(typeName + " has no operation " + method + " taking " + std::to_string(args.size()) + " values");
    return false;
}

bool setComponentField(GameObject* object, const std::string& typeName, const std::string& field, const Value& value) {
    const TypeInfo* type = TypeRegistry::instance().type(typeName);
    Component* component = object ? object->componentByTypeName(typeName) : nullptr;
    const FieldInfo* info = type ? type->findField(field) : nullptr;
    // A null object ends up here too, because its component lookup yields null.
    if (!component || !info || info->readOnly) {
        log::error("No " + typeName + "." + field + " on " + (object ? object->path() : std::string("an empty slot")) +
                   ": it is left as it is");
        return false;
    }
    Value coerced;
    std::string why;
    // Conversion to the field's declared type comes before the write, so a value that does not fit
    // leaves the old one in place.
    if (!coerceValue(info->type, value, coerced, why)) {
        log::error(typeName + "." + field + " cannot take that value: " + why);
        return false;
    }
    info->set(type->selfMut(component), coerced);
    return true;
}

}  // namespace qv::app
