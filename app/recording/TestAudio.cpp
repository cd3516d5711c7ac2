// TestAudio: the fixed file, fetched by its file:// address and looped.
#include "app/recording/TestAudio.h"

#include "app/recording/RecordingFiles.h"
#include "engine/core/log.h"
#include "engine/files/data_folder.h"
#include "engine/net/audio_clip_from.h"
#include "engine/scene/game_object.h"

namespace qv::app {

void TestAudio::onCreate() {
    audioSource = Ref<AudioSource>(gameObject()->GetComponent<AudioSource>());
    filename = "11.wav";
    filepath = files::dataFolder();
    log::info(filepath);
    StartCoroutine(LoadAudio());
}

void TestAudio::SetPath() {
    filepath = recordingPath(filename);
    log::info(filepath);
}

net::HttpRequestPtr TestAudio::GetAudioFromFile(const std::string&, const std::string& file) {
    return requestRecording(recordingPath(file));
}

Routine TestAudio::LoadAudio() {
    const std::string file = filename;
    net::HttpRequestPtr request = GetAudioFromFile(filepath, file);
    co_await request;
    // A missing or broken file has been logged by the client or the decoder.
    audioClip = net::audioClipFrom(*request, file);
    if (!audioClip) co_return;
    audioClip->setName(file);
    PlayAudioFile();
}

void TestAudio::PlayAudioFile() {
    if (!audioSource || !audioClip) {
        log::error("TestAudio: nothing to play (no audio source or no clip)");
        return;
    }
    audioSource->clip = audioClip;
    audioSource->Play();
    audioSource->loop = true;
}

}  // namespace qv::app
