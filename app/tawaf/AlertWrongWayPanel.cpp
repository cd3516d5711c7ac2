// AlertWrongWayPanel: shows and hides the wrong-way alert.
#include "app/tawaf/AlertWrongWayPanel.h"

#include "engine/core/log.h"

namespace qv::app {

void AlertWrongWayPanel::ActivePanel(bool value) {
    if (!panel) {
        log::error("AlertWrongWayPanel on " + gameObject()->path() + ": no panel to show");
        return;
    }
    if (panel->activeInHierarchy() && !value)
        panel->SetActive(false);
    else if (!panel->activeInHierarchy() && value)
        panel->SetActive(true);
}

void showWrongWayAlert(bool value) {
    if (AlertWrongWayPanel::instance) {
        AlertWrongWayPanel::instance->ActivePanel(value);
        return;
    }
    // Said once: the detectors call this every frame or step.
    static bool told = false;
    if (!told) log::error("The wrong-way alert cannot show: the scene has no AlertWrongWayPanel");
    told = true;
}

}  // namespace qv::app
