// What the recorder panel's next button needs of the gameplay scene: the rite's step counter
// (UmraSteps.currentStep), the panel slots of UIPanelsReference and the camera slots of
// CameraManagers. Those belong to the layers above this one (the rites and the shell's scene
// set-up), so the panel reaches them as scene data and scenarios do: by their registered names,
// through the instances the managers publish. Each lookup that fails logs an error naming what
// was missing and gives nothing. Leans on the type registry and the published instances.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/game_object.h"

namespace qv::app::gameplay {

// UmraSteps.currentStep; none when there is no UmraSteps.
std::optional<int> umraStep();
// The object in slot `field` of UIPanelsReference (or of CameraManagers).
GameObject* panelSlot(const std::string& field);
GameObject* cameraSlot(const std::string& field);
// The rite map of the current character and UI language:
// UIPanelsReference.mapsUmrra[GenderManager.currentIndex].mapsLanguage[Language].map.
GameObject* currentMapPanel();

}  // namespace qv::app::gameplay
