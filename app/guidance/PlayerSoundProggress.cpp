// PlayerSoundProggress: the guide voice's clip and the registry's row.
#include "app/guidance/PlayerSoundProggress.h"

#include "app/guidance/GuideVoiceController.h"
#include "app/guidance/PlayerSoundPanelsHelper.h"

namespace qv::app {

// Looked up on each call instead of being kept, so the panel follows the present player. Null when
// there is no player or its slot is empty, which the callers test for.
AudioSource* PlayerSoundProggress::source() const {
    GuideVoiceController* player = GuideVoiceController::instance.get();
    return player ? player->audioSource.get() : nullptr;
}

GameObject* PlayerSoundProggress::hiddenRow() const {
    PlayerSoundPanelsHelper* helper = PlayerSoundPanelsHelper::instance.get();
    return helper ? helper->currentButton.get() : nullptr;
}

// Reads the clip and nameElement as they are now, so both must be set before the call. Without a
// clip the length is 0, and without a registry the caption is empty.
void PlayerSoundProggress::initValues() {
    const AudioSource* playing = source();
    const double length = playing && playing->clip ? playing->clip->length() : 0.0;
    const PlayerSoundPanelsHelper* helper = PlayerSoundPanelsHelper::instance.get();
    showClip(static_cast<float>(length), helper ? helper->nameElement : std::string());
}

}  // namespace qv::app
