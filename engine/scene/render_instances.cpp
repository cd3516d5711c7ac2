// The registry of render instances and the names of draw kinds. Showing and hiding cost a little
// (an instance finds its place in scene order, a hidden one closes its gap so that the order
// stays); drawing only reads.
#include "engine/scene/render_instances.h"

#include <algorithm>
#include <cassert>
#include <mutex>

#include "engine/core/main_thread.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace qv {
namespace {

struct KindNames {
    std::mutex mutex;
    std::vector<std::string> names;
};

KindNames& kindNames() {
    static KindNames k;
    return k;
}

std::size_t placeOn(const GameObject& o, const Component* c) {
    const auto& comps = o.components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == c) return i;
    return comps.size();
}

int depthOf(const GameObject* o) {
    int d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}

// Whether `a` is listed before `b` among `siblings`.
bool listedBefore(const std::vector<std::unique_ptr<GameObject>>& siblings, const GameObject* a, const GameObject* b) {
    for (const auto& s : siblings) {
        if (s.get() == a) return true;
        if (s.get() == b) return false;
    }
    return false;
}

// Whether `a` comes before `b` in the scenes' order: the kept scene before the active one,
// parents before children, siblings in their order, and on one object the components in theirs.
bool drawnBefore(World& world, const Component& a, const Component& b) {
    const GameObject* oa = a.gameObject();
    const GameObject* ob = b.gameObject();
    if (oa == ob) return placeOn(*oa, &a) < placeOn(*oa, &b);
    int da = depthOf(oa), db = depthOf(ob);
    // An ancestor comes before what is below it.
    for (; da > db; --da) {
        if (oa->parent() == ob) return false;
        oa = oa->parent();
    }
    for (; db > da; --db) {
        if (ob->parent() == oa) return true;
        ob = ob->parent();
    }
    while (oa->parent() != ob->parent()) {
        oa = oa->parent();
        ob = ob->parent();
    }
    if (const GameObject* p = oa->parent()) return listedBefore(p->children(), oa, ob);
    const Scene* sa = oa->scene();
    const Scene* sb = ob->scene();
    if (sa != sb) return sa == &world.keptScene();
    return sa && listedBefore(sa->roots(), oa, ob);
}

}  // namespace

DrawKind drawKindNamed(std::string_view name) {
    KindNames& k = kindNames();
    std::lock_guard lock(k.mutex);
    for (std::size_t i = 0; i < k.names.size(); ++i)
        if (k.names[i] == name) return DrawKind(i);
    assert(k.names.size() < 0xFFFF && "too many draw kinds");
    k.names.emplace_back(name);
    return DrawKind(k.names.size() - 1);
}

std::string drawKindName(DrawKind kind) {
    KindNames& k = kindNames();
    std::lock_guard lock(k.mutex);
    return kind < k.names.size() ? k.names[kind] : "?";
}

// ---- lists ------------------------------------------------------------------------------

void RenderInstances::List::insert(std::size_t at, const RenderInstance& instance, RenderSlot& slot) {
    items.insert(items.begin() + std::ptrdiff_t(at), instance);
    slots.insert(slots.begin() + std::ptrdiff_t(at), &slot);
    for (std::size_t i = at; i < slots.size(); ++i) slots[i]->index_ = i;
}

void RenderInstances::List::erase(std::size_t at) {
    items.erase(items.begin() + std::ptrdiff_t(at));
    slots.erase(slots.begin() + std::ptrdiff_t(at));
    for (std::size_t i = at; i < slots.size(); ++i) slots[i]->index_ = i;
}

RenderInstances::~RenderInstances() {
    auto release = [](List& l) {
        for (RenderSlot* s : l.slots) {
            s->registry_ = nullptr;
            s->list_ = nullptr;
            s->uiObject_ = nullptr;
        }
    };
    for (auto& l : kinds_) release(*l);
    for (auto& [object, l] : graphics_) release(l);
}

RenderInstances::List& RenderInstances::kindList(DrawKind kind) {
    while (kinds_.size() <= kind) kinds_.push_back(std::make_unique<List>());
    return *kinds_[kind];
}

std::span<const RenderInstance> RenderInstances::ofKind(DrawKind kind) const {
    if (kind >= kinds_.size()) return {};
    return kinds_[kind]->items;
}

const RenderInstance* RenderInstances::first(DrawKind kind) const {
    const std::span<const RenderInstance> all = ofKind(kind);
    return all.empty() ? nullptr : &all.front();
}

std::span<const RenderInstance> RenderInstances::graphicsOf(const GameObject& object) const {
    auto it = graphics_.find(&object);
    if (it == graphics_.end()) return {};
    return it->second.items;
}

void RenderInstances::refresh() {
    for (auto& l : kinds_)
        for (RenderInstance& i : l->items)
            if (i.refresh) i.refresh(i);
}

void RenderInstances::forget(List& list, std::size_t at) {
    assert(count_ > 0);
    list.erase(at);
    --count_;
}

// ---- slots ------------------------------------------------------------------------------

void RenderSlot::place(RenderInstances& into, RenderInstances::List& list, const RenderInstance& instance) {
    QV_ASSERT_MAIN_THREAD("showing a render instance");
    // Scene order, so that what is drawn at equal depth comes out as the scene lists it. A scene
    // activates in this order, so the new instance usually goes last: that is tried first.
    auto before = [&](const Component& c, const RenderInstance& i) { return drawnBefore(into.world_, c, *i.owner); };
    const Component& mine = *instance.owner;
    auto at = list.items.end();
    if (!list.items.empty() && before(mine, list.items.back()))
        at = std::upper_bound(list.items.begin(), list.items.end(), mine, before);
    registry_ = &into;
    list_ = &list;
    list.insert(std::size_t(at - list.items.begin()), instance, *this);
    ++into.count_;
}

void RenderSlot::show(RenderInstances& into, const RenderInstance& instance) {
    assert(instance.owner && instance.owner->gameObject() && "a render instance needs its owner");
    hide();
    place(into, into.kindList(instance.kind), instance);
}

void RenderSlot::show(Component& owner, DrawKind kind, RefreshInstance refresh) {
    RenderInstance instance;
    instance.kind = kind;
    instance.owner = &owner;
    instance.transform = &owner.transform();
    instance.refresh = refresh;
    show(World::current().renderInstances(), instance);
}

void RenderSlot::showInUi(Component& owner, DrawKind kind) {
    RenderInstance instance;
    instance.kind = kind;
    instance.owner = &owner;
    showInUi(World::current().renderInstances(), instance);
}

void RenderSlot::showInUi(RenderInstances& into, const RenderInstance& instance) {
    assert(instance.owner && instance.owner->gameObject() && "a UI graphic sits on an object");
    hide();
    const GameObject& o = *instance.owner->gameObject();
    place(into, into.graphics_[&o], instance);
    uiObject_ = &o;
}

void RenderSlot::hide() {
    if (!list_) return;
    QV_ASSERT_MAIN_THREAD("hiding a render instance");
    assert(index_ < list_->slots.size() && list_->slots[index_] == this && "a slot out of step with its list");
    registry_->forget(*list_, index_);
    // An object with no graphic left leaves the UI's map, so that a later object at its address
    // starts afresh and the map does not keep every object ever drawn.
    if (uiObject_ && list_->items.empty()) registry_->graphics_.erase(uiObject_);
    registry_ = nullptr;
    list_ = nullptr;
    uiObject_ = nullptr;
}

}  // namespace qv
