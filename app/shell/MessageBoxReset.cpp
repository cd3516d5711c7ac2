// MessageBoxReset: back to the profile, or just closed.
#include "app/shell/MessageBoxReset.h"

#include "app/common/BindButton.h"
#include "app/common/UIMainMenueReferene.h"

namespace qv::app {

// Binds the two answers on creation; both end by deactivating the box, and Yes first reactivates
// whichever of the two panels are set. A missing registry is logged but does not keep the box
// open.
void MessageBoxReset::onCreate() {
    // This override replaces the base hook, so the base's creation step runs only through this
    // call.
    SceneLocalManager::onCreate();
    bindButton(this, yesButton, "yesButton", &MessageBoxReset::YesButtonClick);
    bindButton(this, noButton, "noButton", &MessageBoxReset::NoButtonClick);
}

void MessageBoxReset::YesButtonClick() {
    if (UIMainMenueReferene* ui = UIMainMenueReferene::instance.get()) {
        if (ui->ProfilePanel) ui->ProfilePanel->SetActive(true);
        if (ui->MainMenuePanel) ui->MainMenuePanel->SetActive(true);
    } else {
        log::error("MessageBoxReset: no UIMainMenueReferene; the profile cannot be shown again");
    }
    gameObject()->SetActive(false);
}

void MessageBoxReset::NoButtonClick() {
    gameObject()->SetActive(false);
}

}  // namespace qv::app
