// setMainPanel: one slot of the main scene's registry on or off.
#include "app/state/panels/MainPanels.h"

#include <string>

#include "engine/core/log.h"

namespace qv::app {

void setMainPanel(const MainPanel& panel, bool active, const Component& caller) {
    UIMainMenueReferene* ui = UIMainMenueReferene::instance.get();
    if (!ui) {
        log::error(caller.typeName() + ": no UIMainMenueReferene in this scene; " + panel.name + " stays as it is");
        return;
    }
    const Ref<GameObject>& target = ui->*panel.slot;
    if (!target) {
        log::error(caller.typeName() + ": the UIMainMenueReferene slot " + panel.name + " is empty");
        return;
    }
    target->SetActive(active);
}

}  // namespace qv::app
