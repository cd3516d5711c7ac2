// The scene object: name, tag, layer, active flag, transform, components and children.
// An object owns its components and its children; a scene owns its root objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace qv {

class Scene;

// Counts the changes to the shape of the live hierarchy: objects becoming active or inactive,
// moving to another parent or sibling place, and components added, enabled, disabled or
// destroyed. A view built from the hierarchy (the UI's drawn tree) keeps what it built while
// this stays the same. One count for every world: a change in one only costs the others a rebuild.
std::uint64_t hierarchyRevision();
void noteHierarchyChange();

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs the creation and enable hooks of everything that becomes active (parent
    // first); deactivating runs the disable hooks (children first) and ends their routines.
    void SetActive(bool active);

    bool CompareTag(const std::string& t) const { return tag == t; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const;
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // "/Root/Child" path from the root of its scene.
    std::string path() const;
    std::string describe() const override { return path(); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* addComponent(std::unique_ptr<Component> component, const TypeInfo* type, std::uint8_t hooks);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object's, or else the nearest parent's.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& c : children_)
            if (includeInactive || c->activeSelf_)
                if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    Component* componentByTypeName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Scene;

    Transform transform_{this};
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on root objects
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    addComponent(std::move(c), nullptr, hookBitsFor<T>());
    return raw;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace qv
