// ElementSound: playing in place, and the confirmed deletion.
#include "app/recording/ElementSound.h"

#include "app/common/BindButton.h"
#include "app/guidance/PlayerSoundPanelsHelper.h"
#include "app/recording/PlayerUserSoundProgress.h"
#include "app/recording/RecordingDataManager.h"
#include "app/recording/RecordingWords.h"
#include "app/recording/UserArabicVoicePlayer.h"
#include "app/recording/UserVoicePanel.h"
#include "app/shell/dialogs/ConfirmationPanel.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {

void ElementSound::onStart() {
    bindButton(this, button, "button", &ElementSound::PlaySound);
    bindButton(this, deletebutton, "deletebutton", &ElementSound::DeleteButtonClick);
}

// Starts the recording with this index and swaps this element for the shared progress panel.
// Without that panel the element stays visible.
void ElementSound::PlaySound() {
    if (UserArabicVoicePlayer* player = UserArabicVoicePlayer::instance.get())
        player->PlaySound(index);
    else
        log::error("ElementSound: there is no UserArabicVoicePlayer; recording " + std::to_string(index) +
                   " does not play");
    PlayerSoundPanelsHelper* helper = PlayerSoundPanelsHelper::instance.get();
    if (!helper || !helper->playerUserSoundProggress) {
        log::error("ElementSound: there is no PlayerSoundPanelsHelper with a progress panel for the recordings");
        return;
    }
    // Shows the list's elements again, among them one hidden by an earlier play. It has to come
    // before this element hides itself, or it would bring this one back too.
    helper->ActiveUserAllElements();
    PlayerUserSoundProgress& progress = *helper->playerUserSoundProggress;
    progress.gameObject()->SetActive(true);
    // Taking over the sibling index puts the progress panel at this element's place in the list.
    progress.gameObject()->transform().SetSiblingIndex(gameObject()->transform().GetSiblingIndex());
    // The helper is told which element is playing, and its index as text, before InitElement runs
    // on the active panel.
    helper->currentUserElementButton = Ref<GameObject>(gameObject());
    helper->nameElement = std::to_string(index);
    progress.InitElement();
    gameObject()->SetActive(false);
}

void ElementSound::DeleteButtonClick() {
    ConfirmationPanel* dialog = ConfirmationPanel::Instance();
    if (!dialog) return;
    // The answer may come after this element is gone, so both callbacks test the Ref first.
    // Declining changes nothing.
    Ref<ElementSound> self(this);
    dialog->ShowConfirmationPanel(
        wordFor("ConfirmationDelete_Text"),
        [self] {
            if (self) self->Delete();
        },
        [self] {
            if (self) self->NoButton();
        });
}

// Runs only after the user has confirmed. The catalogue is marked before the panel's InitUI, so
// the panel is set up after the change. The helper's slot is emptied, not erased, because elements
// are found there by index: with three recordings, deleting index 1 leaves index 2 at its own
// place. The range check covers an index with no slot.
void ElementSound::Delete() {
    if (RecordingDataManager* recordings = RecordingDataManager::instance.get()) recordings->SetActiveEleemnt(index);
    if (UserVoicePanel* panel = UserVoicePanel::instance.get()) panel->InitUI();
    // Emptied, so that playing another recording does not bring this element back.
    if (PlayerSoundPanelsHelper* helper = PlayerSoundPanelsHelper::instance.get())
        if (index >= 0 && static_cast<std::size_t>(index) < helper->allUserElments.size())
            helper->allUserElments[static_cast<std::size_t>(index)].reset();
    gameObject()->SetActive(false);
}

}  // namespace qv::app
