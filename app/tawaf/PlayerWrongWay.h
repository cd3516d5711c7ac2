// Wrong way by marker order: in the guided Umrah, the numbered "Way" markers must be crossed in
// rising order, the highest followed by 0 again on the next lap. The first crossing out of order
// raises the alert for three seconds, once per visit of the scene; after that the markers are
// ignored. The alert is hidden a moment after the scene starts.
#pragma once

#include "engine/core/coroutine.h"
#include "engine/scene/component.h"

namespace qv::app {

class PlayerWrongWay : public Component {
public:
    int currentIndex = 0;
    bool isWrongWay = false;
    int otherIndex = 0;
    RoutineHandle wrongWayCorotine;
    bool isShowed = false;

    Routine DisableWrongPanel(float t);

    // Engine hooks, public so that the registry sees which ones the type has.
public:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace qv::app
