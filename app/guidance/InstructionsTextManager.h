// An older way in to the instruction text, kept for scene data that still names it: it publishes
// itself and holds the instruction panel's object, and asking it for an instruction does nothing.
// The rite steps ask instructionPanel. A scene-local manager.
#pragma once

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class InstructionsTextManager : public SceneLocalManager<InstructionsTextManager> {
public:
    Ref<GameObject> instructionPanel;

    void ShowInstrection(int index) { (void)index; }
};

}  // namespace qv::app
