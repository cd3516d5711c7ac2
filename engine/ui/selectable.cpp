// Selectable: the gate in front of every user action.
#include "engine/ui/selectable.h"

#include "engine/core/main_thread.h"
#include "engine/scene/game_object.h"

namespace qv::ui {

std::string_view Selectable::refusal() const {
    // Every user action on a control asks here first, and its handlers run on the frame's thread.
    QV_ASSERT_MAIN_THREAD("a UI control's action");
    if (!gameObject() || !gameObject()->activeInHierarchy()) return "its object is not active in the hierarchy";
    if (!enabled()) return "the component is disabled";
    if (!interactable) return "it is not interactable";
    // Active and enabled, yet its enable hook has not run (or it is being destroyed).
    if (!isActiveAndEnabled()) return "it is not live";
    return {};
}

bool Selectable::looksUnusable() const {
    if (acceptsUserAction()) return false;
    if (fadesWhenLocked) return true;
    // Refused for more than its flag: it is not live, so it is faded as any other.
    const bool live = gameObject() && gameObject()->activeInHierarchy() && enabled() && isActiveAndEnabled();
    return !live;
}

}  // namespace qv::ui
