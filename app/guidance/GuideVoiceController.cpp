// GuideVoiceController: picking the clip by language and index, and the mute switch.
#include "app/guidance/GuideVoiceController.h"

#include <string>
#include <utility>

#include "app/guidance/GuideVoiceReference.h"
#include "app/guidance/SourceMute.h"
#include "app/localisation/Languages.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"

namespace qv::app {

void GuideVoiceController::onStart() {
    SetMute();
}

// Logs the empty slot itself, so callers return without a message of their own.
bool GuideVoiceController::hasSource() const {
    if (audioSource) return true;
    log::error("GuideVoiceController: the slot audioSource is empty; no guide voice plays");
    return false;
}

// The caller must have checked hasSource() first, because audioSource is dereferenced here without
// a test. The clip on the source is replaced only once the lookup has succeeded, so a failed
// lookup leaves the old one in place.
bool GuideVoiceController::putClip(int language, int index) {
    const GuideVoiceReference* clips = GuideVoiceReference::instance.get();
    if (!clips) {
        log::error("GuideVoiceController: no GuideVoiceReference has been created; guide clip " +
                   std::to_string(index) + " does not play");
        return false;
    }
    audio::AudioClipPtr clip = clips->clipFor(language, index);
    // clipFor has already logged why there is no clip.
    if (!clip) return false;
    audioSource->clip = std::move(clip);
    return true;
}

// A true result means that the source is usable, not that clip `index` is on it: for a language
// number outside 0 to kUiLanguageCount - 1 the source is left untouched.
bool GuideVoiceController::takeClip(int index) {
    if (!hasSource()) return false;
    const int language = static_cast<int>(currentUiLanguage("GuideVoiceController"));
    // Not an error: the clip already on the source plays again.
    if (language < 0 || language >= SettingDataManeger::kUiLanguageCount) return true;
    return putClip(language, index);
}

void GuideVoiceController::PlayByIndex(int index) {
    if (!takeClip(index)) return;
    audioSource->Play();
    audioSource->setEnabled(true);
}

void GuideVoiceController::PlayTwoSounds(int index1, int index2) {
    StartCoroutine(playSounds(index1, index2));
}

Routine GuideVoiceController::playSounds(int index1, int index2) {
    if (!takeClip(index1)) co_return;
    audioSource->Play();
    // Read after takeClip, so it is the length of the clip now playing. A source without a clip
    // gives 0, and the second clip then follows without a timed delay.
    const double length = audioSource->clip ? audioSource->clip->length() : 0.0;
    co_await WaitForSeconds{static_cast<float>(length)};
    // Always the Arabic list, whatever the UI language.
    if (!hasSource() || !putClip(0, index2)) co_return;
    audioSource->Play();
}

void GuideVoiceController::StopSound() {
    if (hasSource()) audioSource->Stop();
}

void GuideVoiceController::SetMute() {
    if (!SettingDataManeger::instance) {
        log::error("GuideVoiceController: no SettingDataManeger; the guide voice keeps its mute state");
        return;
    }
    // Only 0 mutes; any other value leaves the voice audible.
    SetMute(SettingDataManeger::instance->settingData.guideVoice == 0);
}

void GuideVoiceController::SetMute(bool value) {
    if (hasSource()) setSourceMute(*audioSource, value);
}

}  // namespace qv::app
