// Components: enable flag, routines and names. The hooks themselves are called by the world.
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace qv {

// Holds the parts of a component that need its object or the world: switching it on and off,
// running its routines and naming it. setEnabled and the routine calls pass the work to the
// current world, and routines are owned through the component's handle, which is how
// StopAllCoroutines finds them.
Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // The flag is kept even when the world is not told, so a component disabled on an inactive
    // object stays disabled.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !World::hasCurrent()) return;
    if (enabled)
        World::current().enableComponent(*this);
    else
        World::current().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return live_ && !destroyed_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        log::error("Coroutine couldn't be started because the game object '" +
                   (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive!");
        return {};
    }
    // Never cleared here, so it means that a routine was once started, not that one still runs; it
    // spares other components the scheduler call in StopAllCoroutines.
    hadRoutines_ = true;
    return World::current().scheduler().start(std::move(routine), handle());
}

void Component::StopCoroutine(RoutineHandle h) {
    if (World::hasCurrent()) World::current().scheduler().stop(h);
}

void Component::StopAllCoroutines() {
    if (hadRoutines_ && World::hasCurrent()) World::current().scheduler().stopOwnedBy(handle());
}

std::string Component::typeName() const {
    if (type_) return type_->name;
    // Added in code rather than made from data: still named as the registry knows its class.
    if (std::string name = TypeRegistry::instance().nameOf(typeid(*this)); !name.empty()) return name;
    return typeid(*this).name();
}

std::string Component::describe() const {
    return gameObject()->path() + "." + typeName();
}

}  // namespace qv
