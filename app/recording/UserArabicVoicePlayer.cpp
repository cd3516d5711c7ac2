// UserArabicVoicePlayer: the file name of a recording, its fetch and its playback.
#include "app/recording/UserArabicVoicePlayer.h"

#include "app/common/GameConstant.h"
#include "app/recording/RecordingFiles.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"

namespace qv::app {

// PlaySound turns a number into a file name, silences the audio source and starts a coroutine that
// reads the file and, if that works, gives the clip to the same source and starts it. StopSound
// acts on the source alone and leaves its clip in place. An empty source slot is checked for
// wherever it is used.
void UserArabicVoicePlayer::onStart() {
    StartCoroutine(waitForSettings());
}

Routine UserArabicVoicePlayer::waitForSettings() {
    while (!SettingDataManeger::instance) co_await NextFrame{};
}

void UserArabicVoicePlayer::PlaySound(int index) {
    filename = GameConstant::NameFileRecored + std::to_string(index) + ".wav";
    if (audioSource) {
        audioSource->Stop();
        audioSource->clip = nullptr;
    }
    // The coroutine takes its own copy of the name, so a later call that overwrites filename does
    // not change what this load reads.
    StartCoroutine(LoadAndPlay(filename));
}

Routine UserArabicVoicePlayer::LoadAndPlay(std::string file) {
    // A missing or broken file has been logged by the decoder: nothing plays.
    audio::AudioClipPtr clip = readRecording(recordingPath(file), file);
    if (!clip) co_return;
    if (!audioSource) {
        log::error("UserArabicVoicePlayer: the slot audioSource is empty; " + file + " does not play");
        co_return;
    }
    audioSource->clip = std::move(clip);
    audioSource->Play();
}

void UserArabicVoicePlayer::StopSound() {
    if (audioSource) audioSource->Stop();
}

void UserArabicVoicePlayer::CheckSetting() {
    if (!audioSource || !SettingDataManeger::instance) return;
    audioSource->mute = SettingDataManeger::instance->settingData.guideVoice == 1;
}

}  // namespace qv::app
