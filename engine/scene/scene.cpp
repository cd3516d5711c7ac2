// Scenes own their root objects.
#include "engine/scene/scene.h"

#include <algorithm>

namespace qv {

// Moves root objects in and out of the scene's owning list, keeping their scene pointer in step;
// callers of addRoot and findRoot only borrow the pointer.
GameObject* Scene::addRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    raw->scene_ = this;
    roots_.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    // Ownership has already moved to out, so erasing drops an empty pointer.
    roots_.erase(it);
    out->scene_ = nullptr;
    return out;
}

GameObject* Scene::findRoot(const std::string& name) const {
    for (const auto& r : roots_)
        if (!r->destroyed_ && r->name == name) return r.get();
    return nullptr;
}

}  // namespace qv
