// PlayerUserSoundProgress: waiting for the recording, then the guide panel's display.
#include "app/recording/PlayerUserSoundProgress.h"

#include <cstdlib>

#include "app/guidance/PlayerSoundPanelsHelper.h"
#include "app/recording/RecordingWords.h"
#include "app/recording/UserArabicVoicePlayer.h"

namespace qv::app {

AudioSource* PlayerUserSoundProgress::source() const {
    UserArabicVoicePlayer* player = UserArabicVoicePlayer::instance.get();
    return player ? player->audioSource.get() : nullptr;
}

GameObject* PlayerUserSoundProgress::hiddenRow() const {
    PlayerSoundPanelsHelper* helper = PlayerSoundPanelsHelper::instance.get();
    return helper ? helper->currentUserElementButton.get() : nullptr;
}

void PlayerUserSoundProgress::InitElement() {
    // A recording starts playing when its panel opens: pause is the button to offer, also after
    // the previous recording was left paused.
    if (pauseButton) pauseButton->gameObject()->SetActive(true);
    if (playButton) playButton->gameObject()->SetActive(false);
    StartCoroutine(initValues());
}

Routine PlayerUserSoundProgress::initValues() {
    while (!source() || !source()->clip) co_await NextFrame{};
    const PlayerSoundPanelsHelper* helper = PlayerSoundPanelsHelper::instance.get();
    const int index = helper ? std::atoi(helper->nameElement.c_str()) : 0;
    showClip(static_cast<float>(source()->clip->length()), recordingCaption(index));
}

}  // namespace qv::app
