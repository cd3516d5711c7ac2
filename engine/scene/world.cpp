// The world's frame and the life of objects: activation, the frame lists, destruction.
#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/physics/physics_scene.h"
#include "engine/scene/render_instances.h"
#include "engine/scene/scene_manager.h"

namespace qv {
namespace {
// Runs a scene's objects through a frame and through their lives, with one world current at a
// time. Enabling a component queues its first-frame hook; running that hook puts it on the
// per-frame lists, which later frames walk in a fixed order. Lists are changed by nulling or
// marking entries, so a hook may disable or destroy things while a loop is under way, and holes
// are closed afterwards. Destruction has two stages: hooks run and the object is marked, then the
// end of the frame unlinks it and frees its memory. Lookups count their tree walks, and code that
// reshapes the tree asserts that none is running.
World* g_current = nullptr;
}

World::World()
    : renderInstances_(std::make_unique<RenderInstances>(*this)),
      keptScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      activeScene_(std::make_unique<Scene>("Untitled", -1)),
      sceneManager_(std::make_unique<SceneManager>(*this)) {
    // The thread that makes the world runs its frames.
    recordMainThread();
    // Worlds nest like a stack: the one that was current is remembered here and put back by the
    // destructor, so an inner world must be destroyed before the outer one.
    previous_ = g_current;
    g_current = this;
    Time::reset();
}

World::~World() {
    // Tear down as a scene unload would: disable and destroy hooks run, children first.
    scheduler_.stopAll();
    // The active scene goes before the kept one, and roots go last to first. Each root list is
    // copied first because destroy hooks may add roots to the vector being read.
    for (Scene* s : {activeScene_.get(), keptScene_.get()}) {
        std::vector<GameObject*> roots;
        for (const auto& r : s->roots_) roots.push_back(r.get());
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyImmediate(*it);
    }
    // DestroyImmediate only marks the roots and notes their lists. The sweep moves them to the
    // graveyard, and clearing that frees them while the scenes and physics still exist.
    sweep();
    graveyardObjects_.clear();
    graveyardComponents_.clear();
    graveyardScenes_.clear();
    sceneManager_.reset();
    // Last: every collider and body has left it by now.
    physics_.reset();
    // Restored only after all teardown, so hooks run above still reach this world through
    // World::current().
    g_current = previous_;
}

PhysicsScene& World::physics() {
    // Made on first use. A world that never asks for physics has none, and frame() then skips the
    // step and the trigger dispatch.
    if (!physics_) physics_ = std::make_unique<PhysicsScene>();
    return *physics_;
}

World& World::current() {
    QV_ASSERT_MAIN_THREAD("a scene call (World::current)");
    assert(g_current && "no world is current");
    return *g_current;
}

bool World::hasCurrent() {
    return g_current != nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    // The kept scene comes first, so lookups by path or name prefer an object there over a
    // namesake in the active scene.
    return {keptScene_.get(), activeScene_.get()};
}

bool World::isLoaded(const Scene* scene) const {
    return scene && (scene == keptScene_.get() || scene == activeScene_.get());
}

// ---- the frame --------------------------------------------------------------------------

void World::frame(float dt) {
    QV_ASSERT_MAIN_THREAD("World::frame");
    assert(!inFrame_ && "World::frame is called from inside a frame");
    inFrame_ = true;
    ++Time::frameCount;
    Time::deltaTime = dt;
    Time::time += dt;
    Time::realtimeSinceStartup += dt;

    if (hooks.pollEvents) hooks.pollEvents();
    Input::beginFrame();

    // Time left over carries to the next frame. With a fixed step of 0.02 s, a frame of 0.05 s
    // runs two steps and leaves 0.01; a frame of 0.01 s after it then runs one step.
    fixedAccumulator_ += dt;
    // A small tolerance keeps 0.02 s steps from drifting on float sums.
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = true;
        runList(kFixedUpdate);
        if (physics_) physics_->step(Time::fixedDeltaTime);
        if (hooks.physicsStep) hooks.physicsStep();
        if (physics_) physics_->dispatchTriggers();
        if (hooks.dispatchTriggers) hooks.dispatchTriggers();
        Time::inFixedStep = false;
    }

    // Runs before the update list, so a component started here gets its first onUpdate in this
    // same frame. The fixed steps above are already over, so its first onFixedUpdate waits for a
    // later frame.
    runStarts();
    runList(kUpdate);
    scheduler_.resumeDue();
    runList(kLateUpdate);
    if (hooks.advanceAudio) hooks.advanceAudio(dt);
    // The flag opens the one point inside a frame where replaceActiveScene passes its assert.
    // Updates are finished and drawing has not begun, so the draw hook already finds the new
    // scene, though its components get onStart only next frame.
    inActivation_ = true;
    sceneManager_->activatePending();
    inActivation_ = false;
    if (hooks.draw) hooks.draw();
    // After drawing, so an object queued by Destroy during the updates is still in the tree when
    // the draw hook runs.
    flushDestroyQueue();
    inFrame_ = false;
}

void World::runStarts() {
    // Components enabled during a first-frame hook get theirs in the same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        // The slot and startIndex_ are cleared before the hook, so a disable from inside onStart
        // does not write to a queue entry that has been used up.
        startQueue_[i] = nullptr;
        c->startIndex_ = -1;
        if (!c->live_ || c->started_) continue;
        // Set before onStart, so a component that disables and re-enables itself there goes
        // straight to the frame lists instead of being queued for a second start.
        c->started_ = true;
        c->onStart();
        // onStart may have disabled or destroyed the component. If it re-enabled itself, it is
        // already listed and addToList ignores the repeat.
        if (c->live_ && !c->destroyed_) {
            if (c->hooks_ & kHookUpdate) addToList(kUpdate, *c);
            if (c->hooks_ & kHookLateUpdate) addToList(kLateUpdate, *c);
            if (c->hooks_ & kHookFixedUpdate) addToList(kFixedUpdate, *c);
        }
    }
    startQueue_.clear();
}

void World::runList(int list) {
    std::vector<Component*>& l = lists_[list];
    // The length is fixed at entry, so a component added during the pass first runs in the next
    // one. Access is by index because an append may reallocate the vector; a null entry is a
    // component removed earlier.
    const std::size_t n = l.size();
    ++iterating_[list];
    switch (list) {
        case kUpdate:
            for (std::size_t i = 0; i < n; ++i)
                if (Component* c = l[i]) c->onUpdate();
            break;
        case kLateUpdate:
            for (std::size_t i = 0; i < n; ++i)
                if (Component* c = l[i]) c->onLateUpdate();
            break;
        case kFixedUpdate:
            for (std::size_t i = 0; i < n; ++i)
                if (Component* c = l[i]) c->onFixedUpdate();
            break;
    }
    --iterating_[list];
    // Compacting moves entries, so it waits until no pass over this list is running, nested ones
    // included. It also waits for more than 16 holes that fill over half the list: 17 holes in 33
    // entries qualify (34 > 33), 20 in 40 do not.
    if (iterating_[list] == 0 && holes_[list] > 16 && holes_[list] * 2 > l.size()) compactList(list);
}

void World::addToList(int list, Component& c) {
    // listIndex_ holds the component's position in each list, or a negative number when it is
    // absent. That prevents double entries and lets removal work without a search.
    if (c.listIndex_[list] >= 0) return;
    c.listIndex_[list] = static_cast<std::int32_t>(lists_[list].size());
    lists_[list].push_back(&c);
}

void World::removeFromList(int list, Component& c) {
    if (c.listIndex_[list] < 0) return;
    // Nulled rather than erased: erasing would shift later components under a running pass and
    // make their stored indices wrong.
    lists_[list][c.listIndex_[list]] = nullptr;
    c.listIndex_[list] = -1;
    ++holes_[list];
}

void World::compactList(int list) {
    std::vector<Component*>& l = lists_[list];
    // Slides the surviving entries down in order, so the call order stays the same, and rewrites
    // each stored index to match. The write position never passes the read position.
    std::size_t w = 0;
    for (std::size_t r = 0; r < l.size(); ++r) {
        if (!l[r]) continue;
        l[r]->listIndex_[list] = static_cast<std::int32_t>(w);
        l[w++] = l[r];
    }
    l.resize(w);
    holes_[list] = 0;
}

std::size_t World::updateListSize() const {
    return lists_[kUpdate].size() - holes_[kUpdate];
}

// ---- activation -------------------------------------------------------------------------

void World::activateTree(GameObject& o) {
    // Any hook called below may destroy or deactivate this object. The Ref and the active flag are
    // checked after each one, and the walk stops as soon as either says the object is gone or off.
    Ref<GameObject> self(&o);
    noteHierarchyChange();
    // Set before any hook runs, so a component or child added by a hook sees an active owner and
    // is activated on the spot. The loops below then skip it by its live_ or activeInHierarchy_
    // flag.
    o.activeInHierarchy_ = true;
    // Index loops: hooks may add components and children while we walk.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        // onCreate runs once in a component's life, at the first activation of its object, even if
        // the component itself is disabled. onEnable follows each time it goes live.
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
            if (!self || !o.activeInHierarchy_) return;
        }
        if (c.enabled_ && !c.live_ && !c.destroyed_) {
            enableComponent(c);
            if (!self || !o.activeInHierarchy_) return;
        }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        GameObject& child = *o.children_[i];
        if (child.activeSelf_ && !child.activeInHierarchy_ && !child.destroyed_) activateTree(child);
        if (!self || !o.activeInHierarchy_) return;
    }
}

// Works in the reverse order of activation: children are switched off before the object's own
// components. The flag is cleared first, so hooks already see the object as inactive.
void World::deactivateTree(GameObject& o) {
    noteHierarchyChange();
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        GameObject& child = *o.children_[i];
        if (child.activeInHierarchy_) deactivateTree(child);
    }
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.live_) disableComponent(c);
        // Routines belong to the object's active state, not to the enabled flag: they are stopped
        // here even for a component that was already disabled, while disableComponent alone leaves
        // them running.
        if (c.hadRoutines_) {
            scheduler_.stopOwnedBy(c.handle());
            c.hadRoutines_ = false;
        }
    }
}

// The single-component form of activateTree, for a component joining an object. On an inactive
// object nothing happens, and activateTree runs onCreate later.
void World::createComponentIfActive(Component& c) {
    GameObject& o = *c.gameObject_;
    if (!o.activeInHierarchy_) return;
    Ref<Component> self(&c);
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
        if (!self || !o.activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.live_) enableComponent(c);
}

void World::enableComponent(Component& c) {
    if (c.live_ || c.destroyed_ || !c.created_) return;
    // Set before onEnable so that the hook can switch the component off again; the check after it
    // then keeps such a component out of the queue and the lists.
    c.live_ = true;
    noteHierarchyChange();
    c.onEnable();
    if (!c.live_ || c.destroyed_) return;
    // A component that has not started goes only to the start queue, and runStarts puts it on the
    // lists after onStart. One that has started joins the lists directly, at their ends, so
    // toggling it moves it behind the others.
    if (!c.started_) {
        if (c.startIndex_ < 0) {
            c.startIndex_ = static_cast<std::int32_t>(startQueue_.size());
            startQueue_.push_back(&c);
        }
        return;
    }
    if (c.hooks_ & kHookUpdate) addToList(kUpdate, c);
    if (c.hooks_ & kHookLateUpdate) addToList(kLateUpdate, c);
    if (c.hooks_ & kHookFixedUpdate) addToList(kFixedUpdate, c);
}

void World::disableComponent(Component& c) {
    if (!c.live_) return;
    // Flag, lists and start queue are all cleared before onDisable, so the component gets no
    // further update even in the pass now running, and a disable before its first frame cancels
    // the pending start.
    c.live_ = false;
    noteHierarchyChange();
    for (int l = 0; l < 3; ++l) removeFromList(l, c);
    if (c.startIndex_ >= 0) {
        startQueue_[c.startIndex_] = nullptr;
        c.startIndex_ = -1;
    }
    c.onDisable();
}

// ---- objects ----------------------------------------------------------------------------

GameObject* World::createObject(const std::string& name, Transform* parent, bool active) {
    auto o = std::make_unique<GameObject>(name);
    o->activeSelf_ = active;
    return adopt(std::move(o), parent);
}

GameObject* World::adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    assert(!walking_ && "an object is added to the scene tree while a walk of the tree is under way");
    GameObject* raw = object.get();
    if (parent) {
        // A child is owned through its parent's children_ and carries no scene of its own; a root
        // goes to the active scene. Both happen before activation, so hooks find the object
        // already in its place.
        raw->parent_ = parent->gameObject();
        raw->scene_ = nullptr;
        parent->gameObject()->children_.push_back(std::move(object));
    } else {
        activeScene_->addRoot(std::move(object));
    }
    const bool parentLive = raw->parent_ ? raw->parent_->activeInHierarchy_ : true;
    if (raw->activeSelf_ && parentLive) activateTree(*raw);
    return raw;
}

namespace {

// Copies the structure of an object tree without running any hook, recording which original
// object or component became which copy.
std::unique_ptr<GameObject> cloneStructure(const GameObject& src, std::unordered_map<std::uint64_t, ObjectHandle>& map,
                                           std::vector<std::pair<const Component*, Component*>>& comps) {
    // Packs a handle into one map key, index in the upper 32 bits and generation in the lower:
    // index 5, generation 2 gives 21474836482. Instantiate builds its lookup key the same way, and
    // the two must agree.
    auto key = [](ObjectHandle h) { return (std::uint64_t(h.index) << 32) | h.generation; };
    auto copy = std::make_unique<GameObject>(src.name);
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->transform().localPosition = src.transform().localPosition;
    copy->transform().localRotation = src.transform().localRotation;
    copy->transform().localScale = src.transform().localScale;
    map[key(src.handle())] = copy->handle();
    for (const auto& c : src.components()) {
        const TypeInfo* t = c->typeInfo();
        if (!t || !t->factory) {
            log::error("Instantiate: cannot copy a component of unregistered type " + c->typeName() + " on " +
                       src.path());
            // A component skipped here gets no map entry, so references to it inside the copied
            // tree go on pointing at the original.
            continue;
        }
        Component* nc = copy->addComponent(createComponent(*t), t, t->hooks);
        nc->setEnabled(c->enabled());
        map[key(c->handle())] = nc->handle();
        comps.emplace_back(c.get(), nc);
    }
    return copy;
}

}  // namespace

// Works in two passes. The first builds the whole tree of copies and the handle map; the second
// copies field values. A field may refer to an object that comes later in the tree, so every copy
// must exist before any reference is translated.
GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    std::unordered_map<std::uint64_t, ObjectHandle> map;
    std::vector<std::pair<const Component*, Component*>> comps;
    std::function<std::unique_ptr<GameObject>(const GameObject&)> build = [&](const GameObject& src) {
        auto copy = cloneStructure(src, map, comps);
        copy->activeSelf_ = src.activeSelf();
        for (const auto& child : src.children()) {
            auto cc = build(*child);
            // Children are linked directly instead of through adopt, which would activate them
            // before their fields are filled in.
            cc->parent_ = copy.get();
            copy->children_.push_back(std::move(cc));
        }
        return copy;
    };
    auto root = build(original);
    auto key = [](ObjectHandle h) { return (std::uint64_t(h.index) << 32) | h.generation; };
    std::function<void(Value&)> remap = [&](Value& v) {
        if (v.kind == ValueKind::ObjectRef) {
            // A reference into the copied tree is turned to the matching copy. One that leads
            // outside has no map entry and stays as it is, so copies share such targets with the
            // original. Lists and nested fields are searched too.
            if (auto it = map.find(key(v.ref)); it != map.end()) v.ref = it->second;
        }
        for (Value& item : v.items) remap(item);
        for (auto& [n, f] : v.fields) remap(f);
    };
    for (auto [from, to] : comps) {
        const TypeInfo* t = from->typeInfo();
        // Climbs from the component's own type through its bases so that inherited fields are
        // copied as well.
        for (const TypeInfo* ti = t; ti; ti = ti->base()) {
            for (const FieldInfo& f : ti->fields) {
                if (f.readOnly) continue;
                Value v = f.get(ti->self(from));
                remap(v);
                f.set(ti->selfMut(to), v);
            }
        }
    }
    // Joins the tree only now, so onCreate and onEnable of the copies see finished field values.
    return adopt(std::move(root), parent);
}

void World::destroyTree(GameObject& o) {
    for (std::size_t i = 0; i < o.children_.size(); ++i) destroyTree(*o.children_[i]);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        // Marked before onDestroy, so a hook that destroys the same component again returns at
        // once. A component whose object was never active has had no onCreate and gets no
        // onDestroy either.
        c.destroyed_ = true;
        if (c.created_) c.onDestroy();
        scheduler_.stopOwnedBy(c.handle());
        c.retire();
    }
    o.destroyed_ = true;
    o.retire();
}

void World::DestroyImmediate(GameObject* o) {
    if (!o || o->destroyed_) return;
    assert(!walking_ &&
           "DestroyImmediate while a walk of the scene tree is under way; Destroy waits for the frame's end");
    // The whole tree is deactivated first, so each live component's onDisable runs before the
    // first onDestroy of the tree.
    if (o->activeInHierarchy_) deactivateTree(*o);
    destroyTree(*o);
    // The object stays in its parent's (or scene's) list, marked destroyed, until the sweep at
    // the end of the frame: loops over siblings in progress must not shift under their feet.
    sweep_.push_back(Container{o->parent_, o->parent_ ? nullptr : o->scene_});
}

void World::sweep() {
    for (const Container& c : sweep_) {
        // Only the top of a destroyed tree is unlinked; its descendants go with it through
        // ownership. Objects move to the graveyard instead of being freed, so a later entry whose
        // parent was swept earlier still points at a living object. A list noted twice is
        // harmless: the second pass finds nothing to move.
        auto& list = c.parent ? c.parent->children_ : c.scene->roots_;
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->destroyed_) {
                graveyardObjects_.push_back(std::move(*it));
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    sweep_.clear();
}

void World::DestroyImmediate(Component* c) {
    if (!c || c->destroyed_) return;
    assert(!walking_ &&
           "DestroyImmediate while a walk of the scene tree is under way; Destroy waits for the frame's end");
    if (c->live_) disableComponent(*c);
    c->destroyed_ = true;
    noteHierarchyChange();
    if (c->created_) c->onDestroy();
    scheduler_.stopOwnedBy(c->handle());
    c->retire();
    // The component stays in its object's list, marked destroyed, until the end of the frame,
    // so that loops over the list in progress are not disturbed.
    destroyQueue_.push_back(c->gameObject()->handle());
}

void World::Destroy(GameObject* o) {
    if (!o || o->destroyed_ || o->destroyQueued_) return;
    // Besides dropping repeated calls, the flag tells flushDestroyQueue that the object itself is
    // to go. DestroyImmediate on a component queues its owner's handle without it, just to have
    // the component list cleaned.
    o->destroyQueued_ = true;
    destroyQueue_.push_back(o->handle());
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    // Queued as a handle and resolved at the end of the frame. Queuing the same component twice
    // does no harm, since DestroyImmediate ignores one already destroyed.
    destroyQueue_.push_back(c->handle());
}

void World::flushDestroyQueue() {
    // Destroy hooks may queue more; keep going until the queue stays empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> q;
        // The batch is swapped out because the calls below append to destroyQueue_. Destroying a
        // component there queues its owner, so the component leaves its list in the next round of
        // the outer loop.
        q.swap(destroyQueue_);
        for (ObjectHandle h : q) {
            Object* o = Object::resolve(h);
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (go->destroyQueued_) DestroyImmediate(go);
                // Sweep components destroyed on their own.
                auto& cs = go->components_;
                for (auto it = cs.begin(); it != cs.end();) {
                    if ((*it)->destroyed_) {
                        graveyardComponents_.push_back(std::move(*it));
                        it = cs.erase(it);
                    } else {
                        ++it;
                    }
                }
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyImmediate(c);
            }
        }
    }
    // Everything is unlinked before anything is freed. Replaced scenes are released last because
    // sweep entries may refer to their root lists.
    sweep();
    graveyardComponents_.clear();
    graveyardObjects_.clear();
    graveyardScenes_.clear();
}

void World::DontDestroyOnLoad(GameObject* o) {
    if (!o || o->destroyed_) return;
    assert(!walking_ && "DontDestroyOnLoad moves a root while a walk of the scene tree is under way");
    while (o->parent_) o = o->parent_;
    // adopt leaves a child's scene_ null, so the climb to the root comes first: the whole tree
    // containing the object is kept, not just the object.
    if (o->scene_ == keptScene_.get() || !o->scene_) return;
    // Taking the root out of its scene's list is safe here: only the scene change walks roots.
    auto owned = o->scene_->takeRoot(o);
    if (owned) keptScene_->addRoot(std::move(owned));
}

void World::replaceActiveScene(std::unique_ptr<Scene> next) {
    assert((!inFrame_ || inActivation_) &&
           "the active scene is replaced in the middle of a frame, not at its activation point");
    assert(!walking_ && "the active scene is replaced while a walk of the scene tree is under way");
    std::unique_ptr<Scene> old = std::move(activeScene_);
    // Swapped in before the old roots are destroyed, so objects created by their disable and
    // destroy hooks land in the new scene.
    activeScene_ = std::move(next);
    std::vector<GameObject*> roots;
    for (const auto& r : old->roots_) roots.push_back(r.get());
    for (GameObject* r : roots) DestroyImmediate(r);
    // The old scene must outlive this call: the entries just added to sweep_ point at its root
    // list until the sweep at the end of the frame.
    graveyardScenes_.push_back(std::move(old));
    // A snapshot: activating a root may move it to the kept scene, or add new roots.
    std::vector<Ref<GameObject>> fresh;
    for (const auto& r : activeScene_->roots_) {
        r->scene_ = activeScene_.get();
        fresh.emplace_back(r.get());
    }
    for (const Ref<GameObject>& ref : fresh) {
        GameObject* r = ref.get();
        // A root may have been destroyed, switched off or already activated by the hooks of one
        // before it, so its state is read again here.
        if (r && r->activeSelf_ && !r->activeInHierarchy_) activateTree(*r);
    }
}

// ---- lookups ----------------------------------------------------------------------------

void World::visit(bool activeOnly, const std::function<bool(GameObject&)>& f) const {
    // Counts walks under way, nested ones included. The destructor lowers the count on each way
    // out, also when the callback ends the walk early.
    struct Underway {
        int& depth;
        explicit Underway(int& d) : depth(++d) {}
        ~Underway() { --depth; }
    } underway(walking_);
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        // Skipping an object skips its whole subtree but lets the walk go on, hence true; false
        // from the callback ends the walk across all scenes. Parents are visited before their
        // children.
        if (o.destroyed_ || (activeOnly && !o.activeInHierarchy_)) return true;
        if (!f(o)) return false;
        for (const auto& c : o.children_)
            if (!walk(*c)) return false;
        return true;
    };
    for (Scene* s : loadedScenes())
        for (const auto& r : s->roots_)
            if (!walk(*r)) return;
}

void World::visitActive(const std::function<bool(GameObject&)>& f) const {
    visit(true, f);
}
void World::visitAll(const std::function<bool(GameObject&)>& f) const {
    visit(false, f);
}

GameObject* World::findByPath(const std::string& path) const {
    std::string p = path;
    if (!p.empty() && p[0] == '/') p = p.substr(1);
    // For "/A/B/C" the leading slash is dropped, the root name is "A" and "B/C" is looked up below
    // it. If that fails, the next root named "A" is tried. Inactive roots are considered too,
    // unlike in findByName.
    const std::size_t slash = p.find('/');
    const std::string rootName = p.substr(0, slash);
    for (Scene* s : loadedScenes()) {
        for (const auto& r : s->roots_) {
            if (r->destroyed_ || r->name != rootName) continue;
            if (slash == std::string::npos) return r.get();
            if (Transform* t = r->transform().Find(p.substr(slash + 1))) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::findByName(const std::string& name) const {
    GameObject* found = nullptr;
    visitActive([&](GameObject& o) {
        if (o.name == name) found = &o;
        // Returning false at the first match ends the walk, so among active namesakes the first in
        // walk order wins.
        return found == nullptr;
    });
    return found;
}

std::vector<Component*> World::findComponentsByTypeName(const std::string& typeName, bool activeOnly) const {
    std::vector<Component*> out;
    auto collect = [&](GameObject& o) {
        // isA is asked of the registered type, so a component without type information is left out
        // of the result.
        for (const auto& c : o.components_)
            if (!c->destroyed_ && c->type_ && c->type_->isA(typeName)) out.push_back(c.get());
        return true;
    };
    if (activeOnly)
        visitActive(collect);
    else
        visitAll(collect);
    return out;
}

}  // namespace qv
