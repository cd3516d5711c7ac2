// Selectable: the gate in front of every user action.
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"

namespace qv::ui {

std::string_view Selectable::refusal() const {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return "its object is not active in the hierarchy";
    if (!enabled()) return "the component is disabled";
    if (!interactable) return "it is not interactable";
    // Active and enabled, yet its enable hook has not run (or it is being destroyed).
    if (!isActiveAndEnabled()) return "it is not live";
    return {};
}

}  // namespace qv::ui
