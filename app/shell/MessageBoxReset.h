// A small yes/no box of the main scene that leads back to the profile: Yes shows the profile and
// the main menu again, No only closes the box. It resets nothing itself. A scene-local manager
// of "MainScne"; the buttons are bound on creation. Leans on UIMainMenueReferene.
#pragma once

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace qv::app {

class MessageBoxReset : public SceneLocalManager<MessageBoxReset> {
public:
    Ref<ui::Button> yesButton;
    Ref<ui::Button> noButton;

    void YesButtonClick();
    void NoButtonClick();

protected:
    void onCreate() override;
};

}  // namespace qv::app
