// Fits the gameplay scene to the visit on its first frame: takes the loading screen down,
// switches the guided-mode or free-play objects on and off by the play type, and shows the
// pilgrim of the chosen character with the third-person camera following him. Each frame the
// back key opens the in-game settings; leaving the scene stops the guide voice, whose player is
// persistent and would otherwise go on talking in the main scene. A scene-local manager of
// "Makka"; leans on PlayTypeManager, LoadingPanel, GenderManager, the three registries and the
// guide voice player.
#pragma once

#include <vector>

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class GamePlayManager : public SceneLocalManager<GamePlayManager> {
public:
    Ref<GameObject> npcElments;
    Ref<GameObject> enterPointsInfo;
    Ref<GameObject> mapUmmraUI;
    Ref<GameObject> adanSound;
    Ref<GameObject> birdSound;
    Ref<GameObject> peopleSound;
    Ref<GameObject> mapButton;
    std::vector<Ref<GameObject>> trigger;
    Ref<GameObject> arrows;
    Ref<GameObject> sounRecoredButton;
    Ref<GameObject> counter;
    std::vector<Ref<GameObject>> characters;  // [0] male, [1] female
    Ref<GameObject> enterKabba;               // where the pilgrim stands on entering the Kaaba area
    Ref<GameObject> exitKabba;                // and on leaving it
    Ref<GameObject> enterExitKabbaCollider;
    Ref<GameObject> ismaelDoor;

    void RemoveLoadingScreen();
    void CheckPlayType();
    void CheckGender();

    // Frame hooks are public: the world lists a class by the hooks it overrides.
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void setActive(const Ref<GameObject>& obj, const char* slot, bool value);
    void setActive(const std::vector<Ref<GameObject>>& objs, const char* slot, bool value);
};

}  // namespace qv::app
