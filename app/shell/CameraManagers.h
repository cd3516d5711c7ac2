// The gameplay scene's cameras and the switch between the third-person view (the camera that
// follows the pilgrim) and the free-fly view. `cameras` is built on creation as [TpsCamera,
// FreeCamera], so a CameraType indexes it. The rites switch cameras with SetActive and
// SetActiveCameraVedio without touching the user's choice, CurrentCamera, which only the camera
// button changes (SetActiveNextCamera). A scene-local manager of "Makka"; leans on the follow
// camera, CharacterReference and GenderManager.
#pragma once

#include <cstdint>
#include <vector>

#include "app/common/ManagerSingleton.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/follow_camera.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class CameraManagers : public SceneLocalManager<CameraManagers> {
public:
    enum class CameraType : std::int32_t { TPS = 0, FREE = 1 };

    Ref<GameObject> FpsCamera;
    Ref<GameObject> TpsCamera;
    Ref<GameObject> FreeCamera;
    Ref<GameObject> VedioCamera;
    Ref<GameObject> pivot;
    Vec3 FpsValues{0, 0, 0};
    Vec3 TpsValues{0, 0, 0};
    std::vector<Ref<GameObject>> cameras;  // built on creation
    Ref<FollowCamera> cameraController;    // TpsCamera's, found on creation
    CameraType CurrentCamera = CameraType::TPS;

    // Both walking cameras off, then `obj` set to `value`.
    void SetActive(Ref<GameObject> obj, bool value);
    void SetActiveAll(bool value);
    // The camera button: remember the choice, show that camera, show or hide the pilgrim.
    void SetActiveNextCamera(int index);
    // The chosen pilgrim model shown with the third-person camera, hidden with the free one.
    void ActiveCharaters();
    // The video camera on (walking cameras off) or back to the third-person camera.
    void SetActiveCameraVedio(bool vedioCamera);
    // Puts the walking pilgrim where the first-person camera stands (third-person view only).
    void SetPostionCharacter();

protected:
    void onCreate() override;

private:
    static void setActive(const Ref<GameObject>& obj, bool value);
};

using CameraType = CameraManagers::CameraType;

}  // namespace qv::app
