// GamePlayManager: the first-frame set-up in its fixed order, the back key, and the guide
// voice stopped on leaving.
#include "app/shell/GamePlayManager.h"

#include <string>

#include "app/guidance/GuideVoiceController.h"
#include "app/shell/CameraManagers.h"
#include "app/shell/LoadingPanel.h"
#include "app/shell/PlayTypeManager.h"
#include "app/shell/UIPanelsReference.h"
#include "app/state/GenderManager.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace qv::app {

// An empty slot costs one error line and nothing more, so the rest of the set-up still runs. The
// slot name is passed in because an empty Ref cannot tell which field it came from.
void GamePlayManager::setActive(const Ref<GameObject>& obj, const char* slot, bool value) {
    if (obj)
        obj->SetActive(value);
    else
        log::error("GamePlayManager on " + gameObject()->path() + ": the slot " + slot + " is empty");
}

// A list with no entries passes silently; only an empty entry inside it is logged, under the name
// of the whole list.
void GamePlayManager::setActive(const std::vector<Ref<GameObject>>& objs, const char* slot, bool value) {
    for (const Ref<GameObject>& obj : objs) setActive(obj, slot, value);
}

void GamePlayManager::onStart() {
    RemoveLoadingScreen();
    CheckPlayType();
    CheckGender();
}

void GamePlayManager::RemoveLoadingScreen() {
    if (LoadingPanel::instance)
        LoadingPanel::instance->SetLoadingScreenActive(false);
    else
        log::error("GamePlayManager: no LoadingPanel; there is no loading screen to take down");
}

void GamePlayManager::CheckPlayType() {
    UIPanelsReference* panels = UIPanelsReference::instance.get();
    // Checked before anything is switched, so a missing registry leaves the scene's objects as the
    // data set them.
    if (!panels || !PlayTypeManager::instance) {
        log::error("GamePlayManager: the scene set-up needs a UIPanelsReference and a PlayTypeManager");
        return;
    }
    GameObject* map = panels->CurrentMapPanel();
    // Off in both modes first. Free play leaves it that way, while the guided branch turns it on
    // again, so the map ends up right whatever state the scene was saved in.
    if (map) map->SetActive(false);
    if (PlayTypeManager::instance->currentPlayType == PlayType::Umraa) {
        setActive(enterExitKabbaCollider, "enterExitKabbaCollider", false);
        setActive(ismaelDoor, "ismaelDoor", true);
        // The map is the first thing the user sees in the guided mode.
        if (map) map->SetActive(true);
        setActive(peopleSound, "peopleSound", false);
        setActive(adanSound, "adanSound", false);
        setActive(birdSound, "birdSound", false);
        setActive(npcElments, "npcElments", true);
        setActive(mapButton, "mapButton", true);
        setActive(trigger, "trigger", true);
        setActive(arrows, "arrows", true);
        setActive(sounRecoredButton, "sounRecoredButton", true);
        setActive(counter, "counter", true);
    } else {
        setActive(enterExitKabbaCollider, "enterExitKabbaCollider", true);
        setActive(ismaelDoor, "ismaelDoor", false);
        // On in both modes, unlike the sounds around it, which are for free play only.
        setActive(npcElments, "npcElments", true);
        setActive(birdSound, "birdSound", true);
        setActive(adanSound, "adanSound", true);
        setActive(peopleSound, "peopleSound", true);
        setActive(mapButton, "mapButton", false);
        setActive(panels->ButtonsPanel, "ButtonsPanel of UIPanelsReference", true);
        // Free play is walking from the start, and no rite step shows the on-screen stick.
        panels->ActiveMainPanels(true);
        setActive(trigger, "trigger", false);
        setActive(arrows, "arrows", false);
        setActive(sounRecoredButton, "sounRecoredButton", false);
        setActive(counter, "counter", false);
    }
}

void GamePlayManager::CheckGender() {
    if (!GenderManager::instance) {
        log::error("GamePlayManager: no GenderManager; no pilgrim is shown");
        return;
    }
    const int index = GenderManager::instance->currentIndex;
    // Tests the index before any model is hidden, so a bad choice leaves the models as they were.
    // The cast is reached only for an index of zero or more.
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size() || !characters[index]) {
        log::error("GamePlayManager on " + gameObject()->path() + ": there is no pilgrim model " +
                   std::to_string(index));
        return;
    }
    // Stops at the shorter of the list and kCharacterCount, so further entries in characters are
    // not touched. All of these go off first and the chosen one comes on after, which leaves one
    // of them showing.
    for (std::size_t i = 0; i < characters.size() && i < GenderManager::kCharacterCount; ++i)
        setActive(characters[i], "characters", false);
    characters[index]->SetActive(true);
    // cameraController is filled in by CameraManagers::onCreate, so that has to have run by now.
    // Without it the pilgrim is still shown, but the camera gets no target.
    FollowCamera* follow = CameraManagers::instance ? CameraManagers::instance->cameraController.get() : nullptr;
    if (follow)
        follow->target = characters[index];
    else
        log::error("GamePlayManager: there is no third-person follow camera to follow the pilgrim");
}

void GamePlayManager::onUpdate() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    // Opens the panel and never closes it: pressing the key again while the settings are up just
    // sets them active once more.
    if (UIPanelsReference::instance)
        setActive(UIPanelsReference::instance->SettingsPanel, "SettingsPanel", true);
    else
        log::error("GamePlayManager: no UIPanelsReference; the settings panel cannot be opened");
}

void GamePlayManager::onDisable() {
    // The voice player does not belong to this scene, so both it and its audio source are checked
    // before use.
    GuideVoiceController* voice = GuideVoiceController::instance.get();
    if (voice && voice->audioSource)
        voice->audioSource->Stop();
    else
        log::error("GamePlayManager: no guide voice player to stop on leaving the scene");
}

}  // namespace qv::app
