// PhysicsSettings: checked constants into the game clock and the world's physics.
#include "engine/scene/physics/physics_settings.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics/physics_scene.h"
#include "engine/scene/world.h"

namespace qv {

// Checks the step and the gravity separately and hands each good one on, the step to the game
// clock and the gravity to the current world's physics. A refused value leaves the one in force
// untouched and does not hold back the other.
void PhysicsSettings::Apply() {
    // Both limits are accepted, so 0.001 and 0.1 pass.
    if (std::isfinite(fixedDeltaTime) && fixedDeltaTime >= kShortestStep && fixedDeltaTime <= kLongestStep) {
        Time::fixedDeltaTime = fixedDeltaTime;
    } else {
        log::error("PhysicsSettings on " + gameObject()->path() + ": fixedDeltaTime " + std::to_string(fixedDeltaTime) +
                   " is not between 0.001 and 0.1 seconds; the step stays " + std::to_string(Time::fixedDeltaTime));
    }
    if (std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z))
        World::current().physics().world().setGravity(gravity);
    else
        log::error("PhysicsSettings on " + gameObject()->path() + ": gravity is not a number; it stays as it was");
}

}  // namespace qv
