// The lap display of the Tawaf: the number of laps walked, on its label. A scene-local manager.
#pragma once

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace qv::app {

class CounterTwaf : public SceneLocalManager<CounterTwaf> {
public:
    Ref<ui::Text> counterText;

    void SetCounter(int count);
};

}  // namespace qv::app
