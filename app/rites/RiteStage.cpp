// RiteStage: each action of a rite step on the registries, the guide voice and the players.
#include "app/rites/RiteStage.h"

#include <utility>

#include "app/common/GameConstant.h"
#include "app/guidance/GuideVoiceController.h"
#include "app/rites/AnimationSceneManager.h"
#include "app/rites/SceneManagers.h"
#include "app/rites/TriggerControl.h"
#include "app/rites/VediosManager.h"
#include "app/rites/ViedeoEnding.h"
#include "app/state/GenderManager.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace qv::app::rites {
namespace {

// Supplies the last word of the "is not shown" and "is not hidden" halves of error lines, so it
// takes the state that was asked for, not the current one.
std::string shownOrHidden(bool active) {
    return active ? "shown" : "hidden";
}

// Ignores null because the slot lookups that feed it have already written their error line; a
// second one here would report the same gap twice.
void setActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Asked by delayed routines after their wait, before they touch the scene. Either sign is enough:
// the scene manager is loading, or the loading panel says it is. hasCurrent comes first because
// World::current needs a world, and managerPresent keeps a scene without a LoadingPanel from being
// asked for its value.
bool sceneBeingLeft() {
    if (World::hasCurrent() && World::current().scenes().loading()) return true;
    // Between the request and the load the loading panel knows it already.
    return managerPresent("LoadingPanel") && managerValue("RiteStage", "LoadingPanel", "IsLoading").b;
}

// Builds the one line format of all steps, for example "UmraSteps.Megat: no TriggerControl in the
// scene; trigger 3 is not switched on".
void RiteStage::missing(const std::string& what, const std::string& undone) const {
    log::error(who_ + ": " + what + "; " + undone);
}

void RiteStage::callIfThere(const char* manager, const char* operation, const std::string& undone,
                            const std::vector<Value>& args) const {
    // Presence is tested before the call so that an absent manager is reported with the
    // consequence for the step, which callManager is not told.
    if (managerPresent(manager))
        callManager(who_, manager, operation, args);
    else
        missing(std::string("no ") + manager + " in the scene", undone);
}

GameObject* RiteStage::slotObject(const char* slot) const {
    return panelSlot(who_, slot);
}

// Tests presence itself instead of using callIfThere, which would write an error line for a scene
// without the counter.
void RiteStage::lapDisplay(bool tawafUnderWay) {
    if (managerPresent("CounterTwaf"))
        callManager(who_, "CounterTwaf", "SetTawafUnderWay", {Value::boolean(tawafUnderWay)});
}

void RiteStage::panel(const char* slot, bool active) {
    setActive(slotObject(slot), active);
}

// The map depends on the chosen pilgrim and the UI language, so it is looked up again at each
// call; a null result changes nothing.
void RiteStage::currentMap(bool active) {
    setActive(CurrentMapPanel(who_), active);
}

void RiteStage::camera(const char* slot, bool active) {
    setActive(cameraSlot(who_, slot), active);
}

// Does not activate the object directly as camera() does: it hands the handle of TpsCamera and the
// wanted state to the SetActive operation of CameraManagers. An empty slot ends it before the
// call, since there is no handle to pass.
void RiteStage::walkingCamera(bool on) {
    GameObject* tps = cameraSlot(who_, "TpsCamera");
    if (!tps) return;
    callManager(who_, "CameraManagers", "SetActive", {Value::object(tps->handle()), Value::boolean(on)});
}

void RiteStage::walkingCamerasOff() {
    walkingCamera(false);
}

void RiteStage::walkingCameraOn() {
    walkingCamera(true);
}

void RiteStage::pilgrimModel(bool active) {
    if (!GenderManager::instance)
        return missing("no GenderManager in the scene", "the pilgrim model is not " + shownOrHidden(active));
    // currentIndex selects the entry of the characters list, so index 1 switches the second model;
    // the other models are left as they are.
    setActive(managerSlotAt(who_, "CharacterReference", "characters", GenderManager::instance->currentIndex), active);
}

void RiteStage::walkingPilgrim(bool active) {
    setActive(managerSlot(who_, "CharacterReference", "TpsCharacter"), active);
}

void RiteStage::ihramModel(bool active) {
    setActive(managerSlot(who_, "CharacterReference", "Eharamcharacter"), active);
}

void RiteStage::femaleIdle(bool active) {
    setActive(managerSlot(who_, "CharacterReference", "femeleIdel"), active);
}

// Without a player the step loses its clip but continues; the clip number goes into the error
// line.
void RiteStage::voice(int index) {
    if (GuideVoiceController* v = GuideVoiceController::instance.get())
        v->PlayByIndex(index);
    else
        missing("no GuideVoiceController", "guide clip " + std::to_string(index) + " does not play");
}

void RiteStage::stopVoice() {
    if (GuideVoiceController* v = GuideVoiceController::instance.get())
        v->StopSound();
    else
        missing("no GuideVoiceController", "the guide voice is not stopped");
}

void RiteStage::video(int index) {
    if (VediosManager* v = VediosManager::instance.get())
        v->PlayVedio(index);
    else
        missing("no VediosManager in the scene", "video " + std::to_string(index) + " does not play");
}

void RiteStage::stopVideo() {
    if (VediosManager* v = VediosManager::instance.get())
        v->SkipVedio();
    else
        missing("no VediosManager in the scene", "no video is stopped");
}

// Hands the index to setVideo, where video() uses PlayVedio.
void RiteStage::loadVideo(int index) {
    if (VediosManager* v = VediosManager::instance.get())
        v->setVideo(index);
    else
        missing("no VediosManager in the scene", "video " + std::to_string(index) + " is not loaded");
}

// The flag belongs to the caller, because a RiteStage is often a temporary made for one call.
// RiteSkipPanel clears it in onEnable, which gives one error line per showing instead of one per
// frame. With no player the answer stays false, so the panel waits for its button.
bool RiteStage::videoFinished(bool& told) {
    if (VediosManager* v = VediosManager::instance.get()) return v->FinshedVedio();
    if (!told) missing("no VediosManager in the scene", "the end of the video cannot be seen");
    told = true;
    return false;
}

// The callback is handed over only when there is a manager. Without one it is never called, and
// whatever the step chained behind the animation does not run.
void RiteStage::animation(int index, Callback then) {
    if (AnimationSceneManager* a = AnimationSceneManager::instance.get())
        a->ActiveAnimation(index, true, std::move(then));
    else
        missing("no AnimationSceneManager in the scene", "animation " + std::to_string(index) + " does not play");
}

void RiteStage::hideAnimations() {
    if (AnimationSceneManager* a = AnimationSceneManager::instance.get())
        a->InActiveAllAnimation();
    else
        missing("no AnimationSceneManager in the scene", "no animation is hidden");
}

void RiteStage::animationObject(int index, bool active) {
    AnimationSceneManager* a = AnimationSceneManager::instance.get();
    // Built before the checks because both failures below end with the same words.
    const std::string undone = "animation object " + std::to_string(index) + " is not " + shownOrHidden(active);
    if (!a) return missing("no AnimationSceneManager in the scene", undone);
    // The negative test stands before the cast, which makes the comparison with size() unsigned.
    // With three entries, 0 to 2 pass, while -1 and 3 are reported, as is an entry in range that
    // holds no object.
    if (index < 0 || static_cast<std::size_t>(index) >= a->animationObject.size() || !a->animationObject[index])
        return missing("AnimationSceneManager has no animation object " + std::to_string(index), undone);
    a->animationObject[index]->SetActive(active);
}

// Only clears the playing flag; the animation objects keep their state, and hiding them is left to
// hideAnimations.
void RiteStage::dropAnimationEnd() {
    if (AnimationSceneManager* a = AnimationSceneManager::instance.get())
        a->isPlaying = false;
    else
        missing("no AnimationSceneManager in the scene", "no animation's end is dropped");
}

// Works like videoFinished, with the same once-per-showing flag, but asks the animation manager.
bool RiteStage::animationFinished(bool& told) {
    if (AnimationSceneManager* a = AnimationSceneManager::instance.get()) return a->FinshedVedio();
    if (!told) missing("no AnimationSceneManager in the scene", "the end of the animation cannot be seen");
    told = true;
    return false;
}

void RiteStage::instruction(int index) {
    callIfThere("instructionPanel", "ShowInstrction", "instruction " + std::to_string(index) + " is not shown",
                {Value::integer(index)});
}

void RiteStage::removeInstruction() {
    callIfThere("instructionPanel", "RemoveInstruction", "no instruction is removed");
}

void RiteStage::hideAlert() {
    callIfThere("AlertWrongWayPanel", "ActivePanel", "the wrong-way alert is not hidden", {Value::boolean(false)});
}

// Switches on only, and leaves the other triggers untouched. The index is checked as in
// animationObject: outside the list or on an empty entry, one error line and no change.
void RiteStage::trigger(int index) {
    TriggerControl* t = TriggerControl::instance.get();
    const std::string undone = "trigger " + std::to_string(index) + " is not switched on";
    if (!t) return missing("no TriggerControl in the scene", undone);
    if (index < 0 || static_cast<std::size_t>(index) >= t->triggers.size() || !t->triggers[index])
        return missing("TriggerControl has no trigger " + std::to_string(index), undone);
    t->triggers[index]->SetActive(true);
}

// The level is written by name into the currentLevel field of the slot's QuizPanel component. The
// caller name carries the level, such as "(quiz level 2)", so that a failed write shows which
// level was lost.
void RiteStage::quizLevel(int level) {
    if (GameObject* quiz = slotObject("QuizPanel"))
        setComponentField(who_ + " (quiz level " + std::to_string(level) + ")", quiz, "QuizPanel", "currentLevel",
                          Value::integer(level));
}

// The panel must be shown before its instance is read, or the first use in a scene could find
// none. The restart may be empty: RiteSkipPanel passes an empty one when there is no UmraSteps. If
// no instance appears, the panel slot stays shown without a restart.
void RiteStage::endPanel(Callback restart) {
    panel("EndVedioPanel", true);
    // The panel publishes itself when it is first shown, just now at the latest.
    if (ViedeoEnding* e = ViedeoEnding::instance.get())
        e->SetValues(std::move(restart));
    else
        missing("no ViedeoEnding in the scene", "the end-of-video panel has no restart");
}

// Goes through the GameSceneManager by name, with the scene name taken from GameConstant.
void RiteStage::openMainScene() {
    callIfThere("GameSceneManager", "OpenScene", "the main scene is not opened",
                {Value::string(GameConstant::MainSceneName)});
}

}  // namespace qv::app::rites
