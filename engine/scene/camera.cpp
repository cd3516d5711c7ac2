// Camera: the live cameras in the order they were enabled; the deepest, latest of them is drawn.
#include "engine/scene/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/view_projection.h"
#include "engine/scene/game_object.h"

namespace qv {
namespace {

// Handles, not pointers: a camera destroyed with its world must read as gone.
std::vector<Ref<Camera>>& liveCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

void forget(const Camera* camera) {
    auto& cams = liveCameras();
    std::erase_if(cams, [camera](const Ref<Camera>& c) { return !c || c.get() == camera; });
}

}  // namespace

Camera* Camera::drawn() {
    auto& cams = liveCameras();
    std::erase_if(cams, [](const Ref<Camera>& c) { return !c; });
    Camera* best = nullptr;
    // Later entries were enabled more recently, so >= lets them win a tie.
    for (const Ref<Camera>& c : cams)
        if (!best || c->depth >= best->depth) best = c.get();
    return best;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return viewMatrix(transform().position(), transform().rotation());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return perspectiveMatrix({fieldOfView, aspect, nearClipPlane, farClipPlane});
}

void Camera::onEnable() {
    forget(this);
    liveCameras().emplace_back(this);
}

void Camera::onDisable() {
    forget(this);
}

}  // namespace qv
