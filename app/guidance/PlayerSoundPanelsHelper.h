// The sound panels' registry of the main scene: which row of the guide clip list is hidden
// behind its progress panel, and the same bookkeeping for the list of the user's own recordings,
// which has a progress panel of its own. A row that plays is replaced by the progress panel;
// playing another brings every row back first. A scene-local manager; leans on the scene only
// (the recordings' progress panel is the recording subsystem's, named here but not used).
#pragma once

#include <string>
#include <vector>

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class PlayerSoundProggress;
class PlayerUserSoundProgress;

class PlayerSoundPanelsHelper : public SceneLocalManager<PlayerSoundPanelsHelper> {
public:
    Ref<GameObject> currentButton;
    std::vector<Ref<GameObject>> allElments;
    Ref<PlayerSoundProggress> playerSoundProggress;
    Ref<GameObject> currentUserElementButton;
    std::vector<Ref<GameObject>> allUserElments;
    Ref<PlayerUserSoundProgress> playerUserSoundProggress;
    std::string nameElement;

    // Shows every guide row again.
    void ActiveAllElements();
    // Shows every recording row that is still there; emptied and destroyed slots are skipped.
    void ActiveUserAllElements();
    // Replaces the recording rows by `count` empty slots, one per catalogue number.
    void SetArrayUser(int count);
};

}  // namespace qv::app
