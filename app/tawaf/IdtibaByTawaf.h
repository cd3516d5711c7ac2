// The walking man's rida' by the rite: both shoulders covered from the Ihram on, the right
// shoulder bare (Idtiba') only while the Tawaf is walked. Baring it from the Ihram is the common
// mistake, so the figure must not teach it.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class IdtibaByTawaf : public Component {
public:
    Ref<GameObject> idtiba;   // the rida' under the right arm
    Ref<GameObject> covered;  // the rida' over both shoulders

    // Engine hooks, public so that the registry sees which ones the type has.
public:
    void onStart() override;
    void onUpdate() override;

private:
    void show(bool underWay);
    int shown_ = -1;  // -1 before the first choice, else the Tawaf's state last shown
};

}  // namespace qv::app
