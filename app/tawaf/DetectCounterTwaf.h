// Counts the laps of the Tawaf on the walking pilgrim from the four lap volumes round the Kaaba
// ("Counter1" to "Counter4", the last on the Black Stone line): a lap counts when the pilgrim
// reaches "Counter4" having passed "Counter1", then "Counter2", and "Counter3" since the last lap.
// Passing "Counter1" again forgets a "Counter2" seen before it, so the wrong way round, which
// always meets "Counter1" just before "Counter4", never counts. Awards the Tawaf's stars at laps
// 2, 4 and 7, plays the closing guidance at laps 6 and 7 and opens the quiz after the seventh.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class DetectCounterTwaf : public Component {
public:
    bool trigger1 = false;
    bool trigger2 = false;
    bool trigger3 = false;
    int count = 0;

    // Opens the Tawaf's quiz (level 5) and starts the display again at 0.
    void ActivQuiz();

    // Engine hooks, public so that the registry sees which ones the type has.
public:
    void onCreate() override;
    void onTriggerEnter(Collider& other) override;

private:
    void lapDone();
};

}  // namespace qv::app
