// The guide voice player: the one audio source on which every guide clip plays. A rite step asks
// for a clip by its voice index and gets it in the current UI language. The guide voice setting
// mutes the source without stopping it, so a muted clip still runs its course (and the progress
// of a clip panel still moves). Other components pause, resume, stop and read `audioSource`
// directly. A persistent manager; leans on the clip registry, the settings and the routines.
#pragma once

#include "app/common/ManagerSingleton.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/scene/audio_source.h"

namespace qv::app {

class GuideVoiceController : public PersistentManager<GuideVoiceController> {
public:
    Ref<AudioSource> audioSource;

    // Plays clip `index` of the current UI language from its start, replacing whatever plays.
    // The mute state is left as it is.
    void PlayByIndex(int index);
    // Clip `index1` in the UI language, then, once it has had its length, Arabic clip `index2`.
    void PlayTwoSounds(int index1, int index2);
    Routine playSounds(int index1, int index2);
    void StopSound();
    // Muted while the guide voice setting is 0.
    void SetMute();
    void SetMute(bool value);

protected:
    void onStart() override;

private:
    // Puts clip `index` of the current UI language on the source; a language without a list
    // keeps the clip already there. False, with an error line, when nothing can play.
    bool takeClip(int index);
    bool putClip(int language, int index);
    bool hasSource() const;
};

}  // namespace qv::app
