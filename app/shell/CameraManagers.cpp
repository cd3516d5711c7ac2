// CameraManagers: the walking cameras list, the camera switch and the pilgrim that goes with it.
#include "app/shell/CameraManagers.h"

#include <string>

#include "app/shell/CharacterReference.h"
#include "app/state/GenderManager.h"
#include "engine/core/log.h"

namespace qv::app {

void CameraManagers::setActive(const Ref<GameObject>& obj, bool value) {
    if (obj)
        obj->SetActive(value);
    else
        log::error("CameraManagers: a camera slot is empty");
}

void CameraManagers::onCreate() {
    SceneLocalManager::onCreate();
    cameras = {TpsCamera, FreeCamera};
    // An empty TpsCamera slot and a camera without a FollowCamera both end in a null
    // cameraController and the same error line. GamePlayManager reads this field to set the follow
    // target and checks it for null.
    cameraController = TpsCamera ? Ref<FollowCamera>(TpsCamera->GetComponent<FollowCamera>()) : Ref<FollowCamera>();
    if (!cameraController)
        log::error("CameraManagers on " + gameObject()->path() + ": TpsCamera carries no FollowCamera");
    CurrentCamera = CameraType::TPS;
}

void CameraManagers::SetActive(Ref<GameObject> obj, bool value) {
    // Covers only the two cameras in the list. VedioCamera is not among them, so if it is on it
    // stays on; SetActiveCameraVedio is the call that switches it.
    SetActiveAll(false);
    setActive(obj, value);
}

void CameraManagers::SetActiveAll(bool value) {
    for (const Ref<GameObject>& camera : cameras) setActive(camera, value);
}

void CameraManagers::SetActiveNextCamera(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= cameras.size()) {
        log::error("CameraManagers: there is no camera " + std::to_string(index) + " (0 third-person, 1 free)");
        return;
    }
    // Must be set before ActiveCharaters, which reads it to decide on the pilgrim. With index 1
    // the choice becomes FREE, FreeCamera goes on and the model is hidden; with 0 TpsCamera goes
    // on and the model is shown.
    CurrentCamera = static_cast<CameraType>(index);
    SetActive(cameras[index], true);
    ActiveCharaters();
}

void CameraManagers::ActiveCharaters() {
    if (!CharacterReference::instance || !GenderManager::instance) {
        log::error("CameraManagers: showing the pilgrim needs a CharacterReference and a GenderManager");
        return;
    }
    GameObject* model = CharacterReference::instance->Character(GenderManager::instance->currentIndex);
    if (model) model->SetActive(CurrentCamera == CameraType::TPS);
}

void CameraManagers::SetActiveCameraVedio(bool vedioCamera) {
    SetActiveAll(false);
    setActive(VedioCamera, vedioCamera);
    setActive(TpsCamera, !vedioCamera);
}

void CameraManagers::SetPostionCharacter() {
    // Not an error: in the free view the call simply has no effect and logs nothing.
    if (CurrentCamera != CameraType::TPS) return;
    if (!CharacterReference::instance || !CharacterReference::instance->TpsCharacter || !FpsCamera) {
        log::error("CameraManagers: placing the pilgrim needs TpsCharacter and FpsCamera");
        return;
    }
    Transform& pilgrim = CharacterReference::instance->TpsCharacter->transform();
    pilgrim.setPosition(FpsCamera->transform().position());
    pilgrim.setRotation(FpsCamera->transform().rotation());
}

}  // namespace qv::app
