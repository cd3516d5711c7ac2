// TriggerControl: switching the animation trigger volumes off together.
#include "app/rites/TriggerControl.h"

namespace qv::app {

void TriggerControl::RemoveAll() {
    for (const Ref<GameObject>& trigger : triggers)
        if (trigger) trigger->SetActive(false);
}

}  // namespace qv::app
