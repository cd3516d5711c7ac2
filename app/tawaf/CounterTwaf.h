// The lap display of the Tawaf: "n / 7" in the digits of the UI language on its label, on a
// card that shows only while the Tawaf is under way: from the walk that starts it to the quiz
// that follows its seventh lap, and never during the rites before it (the Miqat, the intention,
// the Ihram). The rites say when it starts and ends. A scene-local manager.
#pragma once

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace qv::app {

class CounterTwaf : public SceneLocalManager<CounterTwaf> {
public:
    static constexpr int kLaps = 7;

    Ref<ui::Text> counterText;
    // The card that carries the label; shown only while the Tawaf is under way. Optional.
    Ref<GameObject> display;
    bool tawafUnderWay = false;

    void SetCounter(int count);
    void SetTawafUnderWay(bool underWay);

protected:
    void onStart() override;
};

}  // namespace qv::app
