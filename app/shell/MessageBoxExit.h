// The main scene's "leave the app?" box, opened by the back key on the bare main menu: Yes quits,
// No closes the box. The buttons are bound on creation. Leans on the engine's quit request.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app {

class MessageBoxExit : public Component {
public:
    Ref<ui::Button> yesButton;
    Ref<ui::Button> noButton;

    void YesButtonClick();
    void NoButtonClick();

protected:
    void onCreate() override;
};

}  // namespace qv::app
