// The world: the loaded scenes, the frame in its fixed order, the routines, and the queue of
// objects to destroy at the end of the frame. One world is current at a time; components reach
// it through World::current().
//
// The frame (one call of frame()):
//   1. platform events -> input          5. after-frame hooks
//   2. fixed steps: physics-step hooks,  6. pending scene activation
//      physics, trigger callbacks        7. drawing (skipped headless)
//   3. first-frame hooks, frame hooks    8. end-of-frame destroys
//   4. due routines
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/scene/scene.h"

namespace qv {

class PhysicsScene;
class RenderInstances;
class SceneManager;

// What backends plug into the frame. Every hook may be empty.
struct FrameHooks {
    std::function<void()> pollEvents;            // phase 1
    std::function<void()> physicsStep;           // phase 2, after the physics-step hooks
    std::function<void()> dispatchTriggers;      // phase 2, after the physics step
    std::function<void(float dt)> advanceAudio;  // after phase 5 (null audio follows game time)
    std::function<void()> draw;                  // phase 7
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool hasCurrent();

    // Runs one frame of `dt` seconds of game time. Never from inside a frame.
    void frame(float dt);
    bool inFrame() const { return inFrame_; }

    FrameHooks hooks;
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *sceneManager_; }
    // The world's physics, made on first use (the first collider or body); stepped in phase 2.
    PhysicsScene& physics();
    bool hasPhysics() const { return physics_ != nullptr; }
    // What the live drawable components show, for drawing to read. Drawing's bookkeeping rather
    // than the scene's state, so a const world hands it out for refreshing too.
    RenderInstances& renderInstances() const { return *renderInstances_; }

    // Scenes.
    Scene& activeScene() { return *activeScene_; }
    Scene& keptScene() { return *keptScene_; }
    // Replaces the active scene with `next`: the old scene's objects are destroyed (children
    // first), then the new roots are activated in order. Objects kept across loads stay.
    // Outside a frame or at its activation point only: the scene manager waits for that point
    // when asked during a frame, since the caller's own objects would be destroyed under it.
    void replaceActiveScene(std::unique_ptr<Scene> next);
    std::vector<Scene*> loadedScenes() const;
    bool isLoaded(const Scene* scene) const;

    // Objects.
    GameObject* createObject(const std::string& name, Transform* parent = nullptr, bool active = true);
    // Places a detached object (and its subtree) under `parent` or at the root of the active
    // scene, then activates it if its flag says so.
    GameObject* adopt(std::unique_ptr<GameObject> object, Transform* parent = nullptr);
    // A copy of `original` with all registered component fields; references that point inside
    // the original's subtree point inside the copy.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Destroys at once: hooks run now and every handle reads empty; memory is freed later.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    // Destroys at the end of this frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    GameObject* findByPath(const std::string& path) const;  // "/Root/Child"
    GameObject* findByName(const std::string& name) const;  // active objects only
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        visitActive([&](GameObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    std::vector<Component*> findComponentsByTypeName(const std::string& typeName, bool activeOnly = true) const;
    // Calls f on each object active in hierarchy, kept scene first; stops when f returns false.
    // While a walk is under way the tree keeps its shape: adding, moving or destroying objects
    // at once inside f is a mistake that asserts (Destroy, at the end of the frame, is fine).
    void visitActive(const std::function<bool(GameObject&)>& f) const;
    void visitAll(const std::function<bool(GameObject&)>& f) const;

    // Called by GameObject and Component.
    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void createComponentIfActive(Component& c);

    std::size_t updateListSize() const;
    bool treeWalkUnderway() const { return walking_ > 0; }

private:
    enum List { kUpdate = 0, kLateUpdate = 1, kFixedUpdate = 2 };

    void addToList(int list, Component& c);
    void removeFromList(int list, Component& c);
    void compactList(int list);
    void runList(int list);
    void runStarts();
    void destroyTree(GameObject& object);
    void sweep();
    void visit(bool activeOnly, const std::function<bool(GameObject&)>& f) const;
    void flushDestroyQueue();

    // First, so that it goes last: components let go of their instances as they are destroyed.
    std::unique_ptr<RenderInstances> renderInstances_;
    std::unique_ptr<Scene> keptScene_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<PhysicsScene> physics_;
    Scheduler scheduler_;
    std::vector<Component*> lists_[3];
    std::size_t holes_[3] = {0, 0, 0};
    int iterating_[3] = {0, 0, 0};
    std::vector<Component*> startQueue_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    std::vector<std::unique_ptr<Scene>> graveyardScenes_;
    struct Container {
        GameObject* parent;
        Scene* scene;
    };
    std::vector<Container> sweep_;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    bool inActivation_ = false;
    mutable int walking_ = 0;
    World* previous_ = nullptr;
};

}  // namespace qv
