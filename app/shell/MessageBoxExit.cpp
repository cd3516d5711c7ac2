// MessageBoxExit: quit or close.
#include "app/shell/MessageBoxExit.h"

#include "app/common/BindButton.h"
#include "engine/core/quit.h"

namespace qv::app {

// Binds both buttons on creation; Yes hands over to the engine's quit request and leaves the box
// active, No just deactivates the box's object.
void MessageBoxExit::onCreate() {
    bindButton(this, yesButton, "yesButton", &MessageBoxExit::YesButtonClick);
    bindButton(this, noButton, "noButton", &MessageBoxExit::NoButtonClick);
}

void MessageBoxExit::YesButtonClick() {
    requestQuit();
}
void MessageBoxExit::NoButtonClick() {
    gameObject()->SetActive(false);
}

}  // namespace qv::app
