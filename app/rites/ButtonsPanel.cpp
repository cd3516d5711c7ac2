// ButtonsPanel: the five buttons, the camera icon and the recorder hint.
#include "app/rites/ButtonsPanel.h"

#include <string>

#include "app/common/BindButton.h"
#include "app/guidance/GuideVoiceController.h"
#include "app/rites/RiteStage.h"
#include "app/rites/SceneManagers.h"
#include "engine/core/log.h"
#include "engine/scene/anim/animator.h"

namespace qv::app {

// Passes the presses of the in-game button row on to the scene's managers and stage. On start it
// binds the buttons, takes the camera in use into count and draws its icon; after that the camera
// button advances count, and the icon and the camera manager both follow it. animationPlayed links
// the start to later showings, when onEnable stops the hint's Animator.
void ButtonsPanel::onStart() {
    AddListener();
    // The first press switches away from the camera in use.
    if (rites::managerPresent("CameraManagers"))
        count = static_cast<int>(rites::managerValue("ButtonsPanel", "CameraManagers", "CurrentCamera").i);
    showCameraIcon();
    if (textRecored && !textRecored->activeInHierarchy()) textRecored->SetActive(true);
    // Set last, so an onEnable that comes before this point returns early and leaves the hint
    // animating.
    animationPlayed = true;
}

void ButtonsPanel::onEnable() {
    if (!animationPlayed || !textRecored) return;
    // The hint stays, still.
    if (Animator* animator = textRecored->GetComponent<Animator>())
        animator->setEnabled(false);
    else
        log::error("ButtonsPanel on " + gameObject()->path() + ": textRecored carries no Animator to stop");
}

void ButtonsPanel::AddListener() {
    bindButton(this, SettingButton, "SettingButton", &ButtonsPanel::SettingButtonClick);
    bindButton(this, CameraButton, "CameraButton", &ButtonsPanel::CameraButtonClick);
    bindButton(this, HomeSeneButton, "HomeSeneButton", &ButtonsPanel::HomeSceneClick);
    bindButton(this, recordingButton, "recordingButton", &ButtonsPanel::RecoredButtonClick);
    bindButton(this, mapButton, "mapButton", &ButtonsPanel::MapButtonClick);
}

void ButtonsPanel::SettingButtonClick() {
    rites::RiteStage("ButtonsPanel.SettingButtonClick").panel("SettingsPanel", true);
}

void ButtonsPanel::showCameraIcon() {
    // With neither icon slot filled there is nothing to draw, and that is not an error.
    if (!IconCamera && !cameraIcon) return;
    // A negative count would turn into a huge index here, so both branches test count >= 0 before
    // they use it.
    const auto at = static_cast<std::size_t>(count);
    bool shown = false;
    if (IconCamera && count >= 0 && at < Camera.size()) {
        IconCamera->sprite = Camera[at];
        shown = true;
    }
    if (cameraIcon && count >= 0 && at < cameraIcons.size()) {
        cameraIcon->setIcon(cameraIcons[at]);
        shown = true;
    }
    // One drawn slot is enough: if only one of the two lists is too short, nothing is logged.
    if (!shown)
        log::error("ButtonsPanel on " + gameObject()->path() + ": there is no camera icon " + std::to_string(count));
}

void ButtonsPanel::CameraButtonClick() {
    // Flips between the two views: 0 gives 1, and 1 gives (1 + 1) % 2 = 0. The same number picks
    // the icon and goes to the manager, so both icon lists must keep the manager's camera order.
    count = (count + 1) % 2;
    showCameraIcon();
    rites::callManager("ButtonsPanel.CameraButtonClick", "CameraManagers", "SetActiveNextCamera",
                       {Value::integer(count)});
}

void ButtonsPanel::HomeSceneClick() {
    rites::RiteStage("ButtonsPanel.HomeSceneClick").openMainScene();
}

void ButtonsPanel::RecoredButtonClick() {
    rites::RiteStage("ButtonsPanel.RecoredButtonClick").panel("RecoredPanel", true);
}

// Silences the guide voice before opening the map; without a voice player the map still opens.
void ButtonsPanel::MapButtonClick() {
    GuideVoiceController* voice = GuideVoiceController::instance.get();
    if (voice && voice->audioSource)
        voice->audioSource->Stop();
    else
        log::error("ButtonsPanel: no guide voice player; the guide voice is not stopped");
    rites::RiteStage("ButtonsPanel.MapButtonClick").currentMap(true);
}

}  // namespace qv::app
