// UserVoiceDataRefernce: one file of the data folder appended to the list.
#include "app/recording/UserVoiceDataRefernce.h"

#include "app/recording/RecordingFiles.h"
#include "engine/files/data_folder.h"
#include "engine/files/file_ops.h"
#include "engine/net/audio_clip_from.h"

namespace qv::app {

void UserVoiceDataRefernce::SetPath() {
    path = files::dataFolder();
}

void UserVoiceDataRefernce::FillAudioClipList() {
    StartCoroutine(LoadAudio());
}

net::HttpRequestPtr UserVoiceDataRefernce::GetAudioFromFile(const std::string& folder, const std::string& file) {
    return requestRecording(files::joinPath(folder.empty() ? files::dataFolder() : folder, file));
}

Routine UserVoiceDataRefernce::LoadAudio() {
    const std::string file = filename;
    net::HttpRequestPtr request = GetAudioFromFile(path, file);
    co_await request;
    // A missing or broken file has been logged by the client or the decoder.
    audio::AudioClipPtr clip = net::audioClipFrom(*request, file);
    if (!clip) co_return;
    clip->setName(file);
    audioClips.push_back(std::move(clip));
}

}  // namespace qv::app
