// Scene objects: activation and component bookkeeping, delegated to the current world, which
// owns the frame lists and the order of hooks.
#include "engine/scene/game_object.h"
#include "engine/scene/component_registry.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace qv {
namespace {
std::uint64_t g_hierarchyRevision = 0;
}

std::uint64_t hierarchyRevision() {
    return g_hierarchyRevision;
}
void noteHierarchyChange() {
    ++g_hierarchyRevision;
}

GameObject::GameObject(std::string n) : name(std::move(n)) {
    installSceneReflection();
}

GameObject::~GameObject() {
    // Children and components go before the object itself, as their owner.
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    if (!World::hasCurrent()) return;
    World& w = World::current();
    if (active) {
        // Only objects placed in a loaded scene become active in the hierarchy.
        const bool parentLive = parent_ ? parent_->activeInHierarchy_ : w.isLoaded(scene_);
        if (parentLive && !activeInHierarchy_) w.activateTree(*this);
    } else if (activeInHierarchy_) {
        w.deactivateTree(*this);
    }
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

std::string GameObject::path() const {
    std::string p;
    for (const GameObject* o = this; o; o = o->parent_) p = "/" + o->name + p;
    return p;
}

Component* GameObject::addComponent(std::unique_ptr<Component> component, const TypeInfo* type, std::uint8_t hooks) {
    assert(component && !destroyed_);
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->type_ = type ? type : TypeRegistry::instance().type(typeid(*raw));
    raw->hooks_ = hooks;
    components_.push_back(std::move(component));
    noteHierarchyChange();
    if (activeInHierarchy_ && World::hasCurrent()) World::current().createComponentIfActive(*raw);
    return raw;
}

Component* GameObject::componentByTypeName(const std::string& typeName) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type_ && c->type_->isA(typeName)) return c.get();
    return nullptr;
}

}  // namespace qv
