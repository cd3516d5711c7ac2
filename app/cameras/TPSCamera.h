// A follow camera of the app's own: places itself from the followed character's position along
// its own forward and right directions. Kept for scenes that want it; the gameplay scene's
// third-person view is the engine's follow camera.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class TPSCamera : public Component {
public:
    std::vector<Ref<GameObject>> Target;
    std::vector<Ref<GameObject>> LookAt;  // [0] is the pivot of RotationCamera
    float OfssetX = 0, OfssetY = 0, OfssetZ = 0;
    float RotationSpeed = 0;
    Ref<GameObject> CurrentTarget;
    float moveSpeed = 1;

    GameObject* GetActiveTarget() const;
    void FollowPlayer(GameObject* target);
    void Move();
    void RotationCamera();

    // Engine hooks, public so that the registry sees which ones the type has.
    void onStart() override;
    void onUpdate() override;
};

}  // namespace qv::app
