// The scene changes that a rite step is made of, in the words the steps use: show or hide a
// panel slot, the walking cameras, the pilgrim models, the current map; play a guide clip, a
// video or a scripted animation; show an instruction; set the quiz level; open the end-of-video
// panel. The entry sequences, the step machine, the map and the panels all speak through it, so
// each step reads as its list of actions. The shell's registries and the managers of
// subsystems above the rites are reached by name (SceneManagers); a slot or a manager that is
// missing is one error line naming the step and what is left undone, and the step goes on with
// its next action. Leans on SceneManagers, the guide voice player and the rites' own video and
// animation players and end-of-video panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflect/value.h"
#include "engine/scene/game_object.h"

namespace qv::app::rites {

class RiteStage {
public:
    using Callback = std::function<void()>;

    // `who` names the step in error lines: "UmraSteps.Megat".
    explicit RiteStage(std::string who) : who_(std::move(who)) {}

    // Panels (slots of UIPanelsReference), cameras (slots of CameraManagers) and pilgrims.
    void panel(const char* slot, bool active);
    void currentMap(bool active);
    void camera(const char* slot, bool active);
    void walkingCamerasOff();        // third-person and free camera off
    void walkingCameraOn();          // free camera off, third-person camera on
    void pilgrimModel(bool active);  // the model of the chosen character
    void walkingPilgrim(bool active);
    void ihramModel(bool active);
    void femaleIdle(bool active);

    // The guide voice.
    void voice(int index);
    void stopVoice();

    // The video player.
    void video(int index);
    void stopVideo();
    void loadVideo(int index);
    // Asked each frame: a missing player is told once, through `told`.
    bool videoFinished(bool& told);

    // The scripted animations.
    void animation(int index, Callback then);
    void hideAnimations();
    void animationObject(int index, bool active);
    // The running animation ends without its callback.
    void dropAnimationEnd();
    bool animationFinished(bool& told);

    // Instruction text, the wrong-way alert, triggers, the quiz and the end-of-video panel.
    void instruction(int index);
    void removeInstruction();
    void hideAlert();
    // The Tawaf's lap display: on while the Tawaf is walked, off for the rites before it. A
    // scene without one has nothing to show, and nothing is said.
    void lapDisplay(bool tawafUnderWay);
    void trigger(int index);
    void quizLevel(int level);
    void endPanel(Callback restart);
    // Back to the main scene behind the loading screen.
    void openMainScene();

    // The slot's object, or null after an error line.
    GameObject* slotObject(const char* slot) const;

private:
    void missing(const std::string& what, const std::string& undone) const;
    void walkingCamera(bool on);
    // `manager`.`operation`(`args`) when the scene has that manager; otherwise one line saying
    // what is left undone.
    void callIfThere(const char* manager, const char* operation, const std::string& undone,
                     const std::vector<Value>& args = {}) const;

    std::string who_;
};

// The user has asked for another scene and it is loading: the gameplay scene is being left, and
// whatever was scheduled in it must not go on.
bool sceneBeingLeft();

}  // namespace qv::app::rites
