// AudioController: find the folder, fetch the file, loop it.
#include "app/guidance/AudioController.h"

#include "app/guidance/AmbientSoundFolder.h"
#include "engine/core/log.h"
#include "engine/net/audio_clip_from.h"
#include "engine/scene/game_object.h"

namespace qv::app {

void AudioController::onCreate() {
    audioSource = Ref<AudioSource>(gameObject()->AddComponent<AudioSource>());
    const std::string folder = ambientSoundFolder();
    soundPath = folder.empty() ? std::string() : fileAddressOfFolder(folder);
    StartCoroutine(LoadAudio());
}

net::HttpRequestPtr AudioController::GetAudioFromFile(const std::string& path, const std::string& filename) {
    return net::HttpRequest::get(path + filename);
}

Routine AudioController::LoadAudio() {
    // The folder lookup has said why there is none.
    if (soundPath.empty()) co_return;
    net::HttpRequestPtr request = GetAudioFromFile(soundPath, audioName);
    co_await request;
    // A failed transfer or a file that is not audio has been logged by the client and decoder.
    audioClip = net::audioClipFrom(*request, audioName);
    if (!audioClip) {
        log::error("AudioController: " + request->url() + " gave no sound; nothing plays");
        co_return;
    }
    audioClip->setName(audioName);
    PlayAudioFile();
}

void AudioController::PlayAudioFile() {
    if (!audioSource || !audioClip) {
        log::error("AudioController: no sound has been loaded to play");
        return;
    }
    audioSource->clip = audioClip;
    // Set before starting, so that the source loops from its first pass.
    audioSource->loop = true;
    audioSource->Play();
}

}  // namespace qv::app
