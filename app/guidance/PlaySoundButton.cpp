// PlaySoundButton: the clip, then the progress panel where the row was.
#include "app/guidance/PlaySoundButton.h"

#include "app/common/BindButton.h"
#include "app/guidance/GuideVoiceController.h"
#include "app/guidance/PlayerSoundPanelsHelper.h"
#include "app/guidance/PlayerSoundProggress.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {

// The button is looked up on this same object before onStart binds it, and the result replaces
// whatever the slot held.
void PlaySoundButton::onCreate() {
    button = Ref<ui::Button>(gameObject()->GetComponent<ui::Button>());
}

void PlaySoundButton::onStart() {
    bindButton(this, button, "button", &PlaySoundButton::ButtonClick);
}

void PlaySoundButton::ButtonClick() {
    if (GuideVoiceController* player = GuideVoiceController::instance.get())
        player->PlayByIndex(Index);
    else
        log::error("PlaySoundButton: there is no GuideVoiceController; guide clip " + std::to_string(Index) +
                   " does not play");
    // The clip has been started by now, so a missing progress panel costs only the display, not
    // the sound.
    PlayerSoundPanelsHelper* helper = PlayerSoundPanelsHelper::instance.get();
    if (!helper || !helper->playerSoundProggress) {
        log::error("PlaySoundButton: there is no PlayerSoundPanelsHelper with a progress panel");
        return;
    }
    // The row hidden by an earlier play comes back first; otherwise it would stay hidden once
    // currentButton names the new row.
    helper->ActiveAllElements();
    PlayerSoundProggress& progress = *helper->playerSoundProggress;
    progress.gameObject()->SetActive(true);
    GameObject* row = gameObject()->parent();
    // The panel takes the row's index among its siblings, so a row at position 4 has the panel put
    // at 4.
    if (row) progress.gameObject()->transform().SetSiblingIndex(row->transform().GetSiblingIndex());
    helper->currentButton = Ref<GameObject>(row);
    helper->nameElement = name ? name->text() : std::string();
    // Needed even though enabling the panel also runs initValues: that run came before nameElement
    // was set, and a panel that was already open is not enabled again.
    progress.initValues();
    if (row) row->SetActive(false);
}

}  // namespace qv::app
