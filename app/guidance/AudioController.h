// A sound player that reads one WAV file, "11.wav", from the ambient sound folder of the app's
// settings through the HTTP client's file:// addresses, and loops it on an audio source of its
// own. A missing folder or file is logged and nothing plays. Leans on the HTTP client, the audio
// decoder, the routines and the ambient sound folder setting.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/net/http_request.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/component.h"

namespace qv::app {

class AudioController : public Component {
public:
    static inline const std::string audioName = "11.wav";

    Ref<AudioSource> audioSource;
    audio::AudioClipPtr audioClip;
    // The folder's file:// address, ending in '/'; empty when the settings name no usable folder.
    std::string soundPath;

    void PlayAudioFile();
    // Starts the GET of `path` followed by `filename`.
    net::HttpRequestPtr GetAudioFromFile(const std::string& path, const std::string& filename);
    Routine LoadAudio();

protected:
    void onCreate() override;
};

}  // namespace qv::app
