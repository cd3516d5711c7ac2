// The one question that guards the Umrah progress: "ConfirmationReset_Text" in the current UI
// language, asked through the confirmation dialog with the localised Yes and No captions. The
// profile's reset and the character change both ask it. Leans on the confirmation dialog and the
// language manager.
#pragma once

#include <functional>

#include "engine/core/ref.h"

namespace qv::app {

namespace detail {
bool askReset(std::function<void()> yes, std::function<void()> no);
}

// Asks the question; `yes` or `no` of `panel` runs on the answer, and neither runs when the
// panel is gone by then (the dialog outlives the scene). False when there is no dialog to ask
// in: nothing is asked and nothing is reset, and ConfirmationPanel::Instance() has logged why.
template <class Panel>
bool askResetConfirmation(Panel* panel, void (Panel::*yes)(), void (Panel::*no)()) {
    Ref<Panel> self(panel);
    return detail::askReset(
        [self, yes] {
            if (Panel* p = self.get()) (p->*yes)();
        },
        [self, no] {
            if (Panel* p = self.get()) (p->*no)();
        });
}

}  // namespace qv::app
