// RecordVoice: a looping capture of the first device, its playback and its save.
#include "app/recording/RecordVoice.h"

#include <optional>
#include <string>
#include <vector>

#include "app/common/TimeHelper.h"
#include "app/recording/RecordingDataManager.h"
#include "app/recording/RecordingFiles.h"
#include "engine/core/log.h"
#include "engine/mic/microphone.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

// Captures from the first listed input device into one clip, held in the field mic, which playback
// and saving both read. A capture must therefore have been started before there is anything to
// hear or write. Saving takes its number from the shared recording catalogue, so these files and
// the catalogue's other recordings draw on one counter.
constexpr int kRate = 44100;

// The first device of the list, or none after a plain line.
std::optional<std::string> firstDevice() {
    const std::vector<std::string> devices = mic::microphone().devices();
    if (devices.empty()) {
        log::info("RecordVoice: there is no input device to record");
        return std::nullopt;
    }
    return devices.front();
}

}  // namespace

void RecordVoice::onStart() {
    audioSource = Ref<AudioSource>(gameObject()->GetComponent<AudioSource>());
}

void RecordVoice::StartRecored() {
    startTime = std::chrono::system_clock::now();
    if (const auto device = firstDevice()) mic = mic::microphone().start(*device, true, timeRecored, kRate);
}

void RecordVoice::StopRecored() {
    endTime = std::chrono::system_clock::now();
    timeRecored = TimeHelper::DurationTime(startTime, endTime);
    if (const auto device = firstDevice()) mic::microphone().end(*device);
}

void RecordVoice::Play() {
    if (!audioSource) return;
    audioSource->clip = mic;
    audioSource->Play();
}

void RecordVoice::StopPlay() {
    if (audioSource) audioSource->Stop();
}

void RecordVoice::Save() {
    RecordingDataManager* catalogue = RecordingDataManager::instance.get();
    // Both are needed: the catalogue gives the number and the clip the sound. Returning here
    // leaves the counter untouched.
    if (!catalogue || !mic) {
        log::error("RecordVoice: nothing is saved without a RecordingDataManager and a capture");
        return;
    }
    // The empty prefix makes the names bare numbers. With count at 7 and "7.wav" already in the
    // folder, n is 8 and count becomes 9.
    const int n = catalogue->NextFreeNumber("");
    catalogue->count = n + 1;
    catalogue->SaveData();
    writeRecording(std::to_string(n) + ".wav", *mic);
}

}  // namespace qv::app
