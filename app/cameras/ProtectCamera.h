// The guard of the third-person camera: after the follow camera has placed it each frame, probes
// 0.4 units to the camera's right, left, back and front against the Kaaba's layer ("Kabba")
// only, and on the first hit puts the camera 0.2 units in front of the surface at the hit's
// height, so that the view never shows the inside of the Kaaba. Other buildings and the crowd
// never move it. The line-of-sight operations are offered for a scene to bind.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics/physics_queries.h"

namespace qv::app {

class ProtectCamera : public Component {
public:
    bool useOcclusion = true;
    int occlusionLayerMask = Physics::AllLayers;
    Ref<GameObject> player;
    int layerMask = 0;
    RaycastHit hit;

    void OccludeRay(Vec3 targetFollow);
    bool Occluding(Vec3 targetFollow);

    // Engine hooks, public so that the registry sees which ones the type has.
    void onStart() override;
    void onLateUpdate() override;

private:
    bool partOfPlayer(const RaycastHit& h) const;
};

}  // namespace qv::app
