// What the drawing layer draws, handed in by the components that are drawn. A drawable component
// shows a render instance when it is enabled and hides it when it is disabled (destroying a live
// component disables it first), so drawing reads these lists and never walks the objects, and
// nothing is gathered or allocated per object per frame. An instance is plain data that its owner
// keeps current; its kind names the drawer that draws it, so a new drawable brings a kind and a
// drawer of its own and the drawing layer's core stays as it is. The world owns one registry.
//
// Two places an instance can be shown:
//  - in the world (meshes, and what the 3D pass reads the same way: lights, render settings): one
//    list per kind, in scene order (the kept scene first, parents before children, siblings and
//    components in their order) as it stood when each was shown;
//  - in the UI (images, labels, the controls' looks): per object, in the order the object lists
//    the components, drawn where the UI tree puts the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/material.h"

namespace qv {

class Component;
class GameObject;
class Transform;
class World;
namespace assets {
struct Mesh;
}

using DrawKind = std::uint16_t;

// The kind called `name`; the same name gives the same kind for the whole run. Kinds are
// numbered densely from 0, so that a drawer is found by index.
DrawKind drawKindNamed(std::string_view name);
// For messages; "?" for a kind never named.
std::string drawKindName(DrawKind kind);

struct RenderInstance;
// Brings an instance up to date with its owner just before drawing, for owners whose fields
// scene data and scripts write directly rather than through calls the owner could notice.
using RefreshInstance = void (*)(RenderInstance& instance);

struct RenderInstance {
    DrawKind kind = 0;
    // The component drawn. Only what draws or reads its kind looks at it, knowing its class.
    Component* owner = nullptr;
    // Where it stands in the world. UI graphics leave it empty: the UI tree places them.
    const Transform* transform = nullptr;
    std::shared_ptr<const assets::Mesh> mesh;
    Material material;
    // Off: kept in its list but not drawn now (a model file that could not be read).
    bool enabled = true;
    RefreshInstance refresh = nullptr;
};

class RenderSlot;

class RenderInstances {
public:
    explicit RenderInstances(World& world) : world_(world) {}
    // Slots still showing something are let go, so that their owners may outlive the registry.
    ~RenderInstances();
    RenderInstances(const RenderInstances&) = delete;
    RenderInstances& operator=(const RenderInstances&) = delete;

    // The world's instances of `kind`, in scene order.
    std::span<const RenderInstance> ofKind(DrawKind kind) const;
    // The first instance of `kind` in scene order, or null.
    const RenderInstance* first(DrawKind kind) const;
    // The UI graphics of `object`, in the order the object lists their components.
    std::span<const RenderInstance> graphicsOf(const GameObject& object) const;
    // Runs the refresh of every world instance that has one.
    void refresh();
    // Everything shown, in the world and in the UI.
    std::size_t size() const { return count_; }

private:
    friend class RenderSlot;
    // Instances with, side by side, the slot that shows each: a slot knows its place, and is
    // told when that place moves.
    struct List {
        std::vector<RenderInstance> items;
        std::vector<RenderSlot*> slots;
        void insert(std::size_t at, const RenderInstance& instance, RenderSlot& slot);
        void erase(std::size_t at);
    };
    List& kindList(DrawKind kind);
    void forget(List& list, std::size_t at);

    // By kind; boxed, so that a slot's list stays where it is while kinds are added.
    std::vector<std::unique_ptr<List>> kinds_;
    std::unordered_map<const GameObject*, List> graphics_;
    World& world_;
    std::size_t count_ = 0;
};

// A component's hold on its instance: shown while the component is live, hidden on disable,
// and let go when the component goes, whatever happened before.
class RenderSlot {
public:
    RenderSlot() = default;
    // A copied component starts with nothing shown: it shows its own when it is enabled.
    RenderSlot(const RenderSlot&) {}
    RenderSlot& operator=(const RenderSlot&) { return *this; }
    ~RenderSlot() { hide(); }

    // In the world, among the kind's other instances in scene order.
    void show(RenderInstances& into, const RenderInstance& instance);
    // The usual case: an instance of `kind` at the owner's place, in the current world.
    void show(Component& owner, DrawKind kind, RefreshInstance refresh = nullptr);
    // In the UI, at the owner's object.
    void showInUi(RenderInstances& into, const RenderInstance& instance);
    void showInUi(Component& owner, DrawKind kind);
    void hide();
    bool shown() const { return list_ != nullptr; }
    // The instance shown, for its owner to change; null when hidden.
    RenderInstance* get() { return list_ ? &list_->items[index_] : nullptr; }

private:
    friend class RenderInstances;
    void place(RenderInstances& into, RenderInstances::List& list, const RenderInstance& instance);

    RenderInstances* registry_ = nullptr;
    RenderInstances::List* list_ = nullptr;
    const GameObject* uiObject_ = nullptr;  // set for a UI graphic: its list's key
    std::size_t index_ = 0;
};

}  // namespace qv
