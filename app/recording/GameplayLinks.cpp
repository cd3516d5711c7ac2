// umraStep: the published instance (or the only live component of the type), then the field
// through its registered type or a base of it.
#include "app/recording/GameplayLinks.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/scenario/instances.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace qv::app::gameplay {

std::optional<int> umraStep() {
    const std::string type = "UmraSteps";
    Object* owner = nullptr;
    if (const scenario::InstanceGetter* getter = scenario::findInstanceGetter(type)) owner = (*getter)();
    if (!owner) {
        const std::vector<Component*> found = World::current().findComponentsByTypeName(type);
        if (!found.empty()) owner = found.front();
    }
    if (owner)
        for (const TypeInfo* t = TypeRegistry::instance().type(type); t; t = t->base())
            if (const FieldInfo* f = t->field("currentStep"))
                if (const void* self = t->self(owner)) {
                    const Value v = f->get(self);
                    if (v.kind == ValueKind::Int) return static_cast<int>(v.i);
                }
    log::error("SoundRecorederPanel: there is no UmraSteps with a currentStep to go on from");
    return std::nullopt;
}

}  // namespace qv::app::gameplay
