// GuidevoicePanel: the mute lifted while open, and the ways it closes.
#include "app/guidance/GuidevoicePanel.h"

#include "app/common/BindButton.h"
#include "app/common/UIMainMenueReferene.h"
#include "app/guidance/GuideVoiceController.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace qv::app {

void GuidevoicePanel::onStart() {
    Addlistener();
}

void GuidevoicePanel::Addlistener() {
    bindButton(this, backButton, "backButton", &GuidevoicePanel::BackButtonClick);
}

void GuidevoicePanel::onEnable() {
    if (GuideVoiceController* player = GuideVoiceController::instance.get())
        player->SetMute(false);
    else
        log::error("GuidevoicePanel: no GuideVoiceController; the guide clips cannot be heard");
}

void GuidevoicePanel::onDisable() {
    // Also reached when the scene goes; a player already gone has nothing left to stop.
    GuideVoiceController* player = GuideVoiceController::instance.get();
    if (!player) return;
    player->StopSound();
    player->SetMute();
}

void GuidevoicePanel::onUpdate() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    const UIMainMenueReferene* ui = UIMainMenueReferene::instance.get();
    if (ui && ui->ProfilePanel && ui->ProfilePanel->activeInHierarchy()) gameObject()->SetActive(false);
}

void GuidevoicePanel::BackButtonClick() {
    gameObject()->SetActive(false);
}

}  // namespace qv::app
