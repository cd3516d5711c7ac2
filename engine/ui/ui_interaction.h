// What the user is doing with the UI right now, as the drawing layer needs to show it: the
// control under the pointer, the one held down, the input field being edited and the open
// dropdown. Written by UiInput from pointer and key events (the window's or a scenario's),
// read by the renderer. Handles, so a control destroyed mid-press simply reads empty.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace qv::ui {

struct UiInteraction {
    Ref<Selectable> hovered;
    Ref<Selectable> pressed;
    // The field that takes typed text, and whether its whole text is selected (as on focus,
    // so that the first character typed replaces it).
    Ref<InputField> editing;
    bool selectAll = false;
    // When the caret last moved, in real seconds: the caret shows steadily for a moment after.
    double caretSince = 0;
    Ref<Dropdown> openDropdown;
    // The option under the pointer in the open list, or -1.
    int optionHovered = -1;
};

}  // namespace qv::ui
