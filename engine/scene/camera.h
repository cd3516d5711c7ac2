// The camera: what the scene is seen through. Several cameras may sit in a scene (a follow
// camera, a free-fly camera, a video camera); the one drawn is the live camera (enabled, on an
// active object) with the highest `depth`, and among equals the one enabled most recently, so
// that switching cameras is just activating one object and deactivating another. The camera
// looks along its object's forward (+Z) with +Y up. Leans on the component hooks and the view
// and projection math; the scene renderer reads drawn().
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

// What a camera's frame starts from: the scene's sky (RenderSettings' gradient), or its own
// `backgroundColor` (the video camera's black behind a clip).
enum class CameraClearFlags { Skybox = 1, SolidColor = 2 };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // What the frame is cleared to before anything is drawn: the sky.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;

    // World to this camera's frame, and on into clip space for a viewport of `aspect`.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    // The camera the frame is drawn through, or null when no camera is live.
    static Camera* drawn();

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace qv
