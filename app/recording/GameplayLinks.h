// The rite's step counter that the recorder panel's next button reads (UmraSteps.currentStep).
// The rite steps belong to another subsystem, so the panel reaches the counter as a scenario
// does: by the class's registered name and the field's, through the instance the class
// publishes (or the one live component of that type). The gameplay scene's panels and cameras
// are reached the same way through the rites' scene managers (app/rites/SceneManagers.h).
// Leans on the type registry and the published instances.
#pragma once

#include <optional>

namespace qv::app::gameplay {

// UmraSteps.currentStep; none, after an error line, when there is no UmraSteps.
std::optional<int> umraStep();

}  // namespace qv::app::gameplay
