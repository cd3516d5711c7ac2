// The mark that shows which entry of a list of choices (the UI languages, the guide's
// languages) is the one in use: each choice's button may hold a child named "CurrentMark",
// shown on the current choice's button only. A button without one is left as it is, so a list
// can be laid out before it has its marks. Leans on the UI button and the scene hierarchy.
#pragma once

#include <span>

#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace qv::app {

inline constexpr const char* kCurrentMarkName = "CurrentMark";

// Shows the mark of choices[current] and hides every other; a current outside the list (a
// choice the list does not offer) leaves every mark hidden.
void markCurrentChoice(std::span<const Ref<ui::Button>> choices, int current);

}  // namespace qv::app
