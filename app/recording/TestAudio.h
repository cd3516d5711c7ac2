// A check of playback from the persistent data folder: on creation it loads "11.wav" from there
// and plays it in a loop on its object's audio source. Registered for scene data that wants it;
// no scene of the app carries it, since it would loop over everything else. Leans on the
// recording files and the HTTP client's file:// fetch.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/net/http_request.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/component.h"

namespace qv::app {

class TestAudio : public Component {
public:
    Ref<AudioSource> audioSource;
    std::string filename;
    std::string filepath;
    audio::AudioClipPtr audioClip;

    void SetPath();
    Routine LoadAudio();
    void PlayAudioFile();
    // The GET of `filename` in the persistent data folder; `path` is not used.
    net::HttpRequestPtr GetAudioFromFile(const std::string& path, const std::string& filename);

protected:
    void onCreate() override;
};

}  // namespace qv::app
