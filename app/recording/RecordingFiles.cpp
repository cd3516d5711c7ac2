// Recording files: names, paths, the write, and the request that plays one back.
#include "app/recording/RecordingFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/guidance/AmbientSoundFolder.h"
#include "engine/audio/decode.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"
#include "engine/files/data_folder.h"
#include "engine/files/file_ops.h"
#include "engine/net/url_escape.h"

namespace qv::app {
namespace {

// Fifteen minutes at the highest rate the recorder may choose (192 kHz), 16-bit, and the header.
constexpr std::size_t kLongestRecordingBytes = std::size_t{15} * 60 * 192000 * 2 + 44;

}  // namespace

// Only a lowered copy is compared, so the caller's spelling survives: "Take.WAV" stays as it is
// and "take" becomes "take.wav".
std::string wavFileName(const std::string& name) {
    std::string lower = name;
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of non-English names can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.ends_with(".wav") ? name : name + ".wav";
}

std::string recordingPath(const std::string& name) {
    return files::joinPath(files::dataFolder(), name);
}

bool writeRecording(const std::string& name, const audio::AudioClip& clip) {
    // The extension is settled before the path is joined, because recordingPath adds none. Names
    // given with or without ".wav" thus reach the same file.
    const std::string path = recordingPath(wavFileName(name));
    log::info(path);
    return audio::writeWav(path, clip);
}

audio::AudioClipPtr readRecording(const std::string& fullPath, const std::string& name) {
    audio::AudioClipPtr clip = audio::loadClipFile(fullPath);
    if (clip) clip->setName(name);
    return clip;
}

std::string fileAddress(const std::string& fullPath) {
    const std::filesystem::path p(fullPath);
    // The folder part is encoded by its own helper and only the file name is escaped here. The two
    // are joined directly, so the folder's address has to bring its closing slash.
    return fileAddressOfFolder(p.parent_path().string()) + net::escapeUrl(p.filename().string());
}

net::HttpRequestPtr requestRecording(const std::string& fullPath) {
    net::HttpOptions options;
    // The limit comes to 345,600,044 bytes, enough for one 16-bit channel at the longest length
    // and highest rate.
    options.maxReplyBytes = kLongestRecordingBytes;
    return net::HttpRequest::get(fileAddress(fullPath), options);
}

}  // namespace qv::app
