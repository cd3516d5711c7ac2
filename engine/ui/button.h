// The button: a click event that panels attach their handlers to, behind the interactable gate.
// Both a user's click and the scenario runner's `click REF` go through click(). Leans on the
// engine's listener lists and the selectable gate.
#pragma once

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace qv::ui {

class Button : public Selectable {
public:
    Listeners<> onClick;

    // A user's click. Refused (false, no listener called) unless acceptsUserAction(). Listeners
    // may add or remove listeners, or destroy the button, while they are being called.
    bool click();
};

}  // namespace qv::ui
