// An information point's volume: while the pilgrim stands in it its marker hides and its card
// shows; leaving brings the marker back and closes the card.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class EnterPoints : public Component {
public:
    Ref<GameObject> EnterShape;  // the marker shown at the point
    int index = 0;               // the card's number

    // Engine hooks, public so that the registry sees which ones the type has.
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace qv::app
