// Registers the crowd's component (CrowdRoot) and its records with the type registry, under the
// names scene data and scenarios use. Called by the scene layer's registration.
#pragma once

namespace qv {

void registerCrowdTypes();

}  // namespace qv
