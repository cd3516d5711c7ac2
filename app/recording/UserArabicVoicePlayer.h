// The player of the user's own recordings: it loads recording n ("Reored" followed by n and
// ".wav") from the persistent data folder and plays it on its audio source. Asking for another
// recording stops the one playing and empties the source first, so that whoever waits for the
// source's clip (the progress panel) gets the one asked for, not the one before; a recording
// that cannot be read leaves the source empty. A persistent manager; leans on the recording
// files.
#pragma once

#include <string>

#include "app/common/ManagerSingleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/scene/audio_source.h"
#include "engine/ui/text.h"

namespace qv::app {

class UserArabicVoicePlayer : public PersistentManager<UserArabicVoicePlayer> {
public:
    Ref<AudioSource> audioSource;
    std::string filename;
    // Kept for the layout; no behaviour uses them.
    audio::AudioClipPtr audioClip;
    Ref<ui::Text> testPath;

    void PlaySound(int index);
    Routine LoadAndPlay(std::string filename);
    void StopSound();
    // Mutes the source while the guide voice setting is on (1) and unmutes it otherwise, the
    // opposite sense of the guide voice player's own rule; nothing calls it.
    void CheckSetting();

protected:
    void onStart() override;

private:
    Routine waitForSettings();
};

}  // namespace qv::app
