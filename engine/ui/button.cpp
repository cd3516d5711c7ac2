// Button: the click through the selectable gate.
#include "engine/ui/button.h"

namespace qv::ui {

bool Button::click() {
    if (!acceptsUserAction()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace qv::ui
