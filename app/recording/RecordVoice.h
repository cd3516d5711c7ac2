// A stand-alone recorder with its own capture settings, for controls wired in the scene data:
// it captures the first input device in a loop of timeRecored seconds at 44100 Hz, plays the
// capture back and saves it into the catalogue's numbering as "<n>.wav" (without the prefix the
// user voice library looks for). No code of the app calls it. A scene-local manager (`instance`
// set on creation); leans on the microphone service, the catalogue and the recording files.
#pragma once

#include <chrono>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/component.h"

namespace qv::app {

class RecordVoice : public Component {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static inline Ref<RecordVoice> instance;

    Ref<AudioSource> audioSource;
    audio::AudioClipPtr mic;
    int timeRecored = 180;
    DateTime startTime;
    DateTime endTime;

    void StartRecored();
    void StopRecored();
    void Play();
    void StopPlay();
    void Save();

protected:
    void onCreate() override { instance = Ref<RecordVoice>(this); }
    void onStart() override;
};

}  // namespace qv::app
