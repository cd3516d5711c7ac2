// Registers the physics components (colliders, rigid bodies, the walker and its controller,
// the physics settings) and the raycast hit record with the type registry, under the names
// scene data and scenarios use. Called by the scene layer's registration.
#pragma once

namespace qv {

void registerPhysicsTypes();

}  // namespace qv
