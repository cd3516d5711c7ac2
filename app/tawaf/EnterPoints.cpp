// EnterPoints: the information point's card and marker.
#include "app/tawaf/EnterPoints.h"

#include "app/tawaf/InfoPanel.h"
#include "engine/core/log.h"
#include "engine/scene/physics/collider.h"

namespace qv::app {

// Reacts only to colliders tagged "Player": entry swaps the marker for the card numbered index,
// and exit reverses both. The marker is switched before InfoPanel is looked up, so it works
// without one; a missing panel is logged on entry only.
void EnterPoints::onTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (EnterShape) EnterShape->SetActive(false);
    if (InfoPanel::instance)
        InfoPanel::instance->ShowPanel(index);
    else
        log::error("EnterPoints on " + gameObject()->path() + ": there is no InfoPanel to show card " +
                   std::to_string(index));
}

void EnterPoints::onTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (EnterShape) EnterShape->SetActive(true);
    if (InfoPanel::instance) InfoPanel::instance->RemovePanel();
}

}  // namespace qv::app
