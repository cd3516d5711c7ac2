// GamePlaySoundPlayManager: the crowd and the birds follow the end of the call to prayer.
#include "app/guidance/GamePlaySoundPlayManager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {

void GamePlaySoundPlayManager::onStart() {
    if (peopleSound && birdSound && adanSound) return;
    // Reported once here; the frames that follow just wait for slots that never come.
    log::error("GamePlaySoundPlayManager on " + gameObject()->path() +
               ": the slots peopleSound, birdSound and adanSound must all be set; no ambient sound starts");
}

void GamePlaySoundPlayManager::onUpdate() {
    if (isFinshedAdan || !peopleSound || !birdSound || !adanSound) return;
    if (adanSound->isPlaying()) return;
    isFinshedAdan = true;
    peopleSound->Play();
    birdSound->Play();
}

}  // namespace qv::app
