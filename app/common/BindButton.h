// Binding a panel's button slot to one of its handlers, the way every panel of the shell does
// it: an empty slot is a fault of the scene data and is logged with the panel's path, and a
// click that arrives after the panel is gone does nothing. Leans on the UI button.
#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace qv::app {

template <class Panel>
void bindButton(Panel* panel, const Ref<ui::Button>& button, const char* slot, void (Panel::*handler)()) {
    if (!button) {
        log::error(panel->typeName() + " on " + panel->gameObject()->path() + ": the slot " + slot + " is empty");
        return;
    }
    Ref<Panel> self(panel);
    button->onClick.AddListener([self, handler] {
        if (Panel* p = self.get()) (p->*handler)();
    });
}

}  // namespace qv::app
