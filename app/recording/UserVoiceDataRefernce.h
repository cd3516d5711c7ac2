// A loader of one recording of the persistent data folder into a list of clips, for controls
// wired in the scene data; no code of the app calls it. `path` is the folder the file is read
// from: the persistent data folder, where the recorder writes. A persistent manager; leans on
// the recording files and the HTTP client's file:// fetch.
#pragma once

#include <string>
#include <vector>

#include "app/common/ManagerSingleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/coroutine.h"
#include "engine/net/http_request.h"

namespace qv::app {

class UserVoiceDataRefernce : public PersistentManager<UserVoiceDataRefernce> {
public:
    std::vector<audio::AudioClipPtr> audioClips;
    std::string filename;
    std::string path;

    void SetPath();
    void FillAudioClipList();
    Routine LoadAudio();
    // The GET of the file `filename` in the folder `path`.
    net::HttpRequestPtr GetAudioFromFile(const std::string& path, const std::string& filename);
};

}  // namespace qv::app
