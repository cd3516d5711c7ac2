// Mic: choosing the rate, starting pieces on the physics steps, trimming, joining, writing and
// playing back.
#include "app/recording/Mic.h"

#include <cmath>
#include <utility>

#include "app/common/ManagerSingleton.h"
#include "app/recording/RecordingFiles.h"
#include "engine/core/log.h"
#include "engine/files/data_folder.h"
#include "engine/files/file_list.h"
#include "engine/files/file_ops.h"
#include "engine/mic/microphone.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace qv::app {
namespace {

// The default input device, as the service names it.
const std::string kDefaultDevice;

}  // namespace

void Mic::onCreate() {
    if (!publishPersistent(me, this)) return;
    mic::Microphone& microphone = mic::microphone();
    const std::vector<std::string> devices = microphone.devices();
    if (devices.empty()) {
        log::info("You have NO input devices to Record Sound!");
    } else {
        log::info("You have " + std::to_string(devices.size()) + " input devices:");
        for (std::size_t i = 0; i < devices.size(); ++i) log::info(std::to_string(i) + " : " + devices[i]);
    }
    const mic::FrequencyRange range = microphone.frequencies(kDefaultDevice);
    SAMLE_RATE = chooseSampleRate(range.min, range.max);
    log::info("Recording frequency: " + std::to_string(SAMLE_RATE));
}

Mic* Mic::live(const std::string& who) {
    Mic* mic = me.get();
    if (!mic) log::error(who + ": there is no Mic; nothing can be recorded");
    return mic;
}

int Mic::chooseSampleRate(int min, int max) {
    int rate = FREQUENCY;
    for (const int entry : sampleRates)
        if (min <= entry && entry <= max) rate = entry;
    return rate;
}

bool Mic::isRecordind() const {
    return mic::microphone().isRecording(kDefaultDevice);
}

std::int64_t Mic::recordedSamples() const {
    std::int64_t total = 0;
    for (const auto& piece : pausedClip)
        if (piece) total += piece->samples();
    // The piece being captured counts by what it holds so far, not by its length.
    if (isRecordind() && !pausedClip.empty() && pausedClip.back() && pausedClip.back() == myAudioClip)
        total += mic::microphone().position(kDefaultDevice) - myAudioClip->samples();
    return total;
}

double Mic::recordedSeconds() const {
    return static_cast<double>(recordedSamples()) / SAMLE_RATE;
}

void Mic::onFixedUpdate() {
    if (!isCommandToRecord) return;
    // Also no longer than a clip may be, which at the highest rates comes first.
    if (recordedSamples() >= std::min(std::int64_t{MAX_RECORD_SECONDS} * SAMLE_RATE, audio::kMaxFrames)) {
        log::info("The recording stopped at its longest, " + std::to_string(MAX_RECORD_SECONDS / 60) + " minutes");
        RecordPause();
        stoppedAtLimit = true;
        return;
    }
    if (isRecordind()) return;
    audio::AudioClipPtr clip = mic::microphone().start(kDefaultDevice, false, TIME_FOR_TEMP_RECORD, SAMLE_RATE);
    // No device: nothing is added, and the service has said why.
    if (!clip) return;
    myAudioClip = clip;
    pausedClip.push_back(std::move(clip));
}

void Mic::RecordStart() {
    isCommandToRecord = true;
    stoppedAtLimit = false;
}

void Mic::RecordUnPause() {
    RecordStart();
}

void Mic::endCapture() {
    isCommandToRecord = false;
    mic::Microphone& microphone = mic::microphone();
    const bool capturing = isRecordind();
    microphone.end(kDefaultDevice);
    // What the piece being captured holds; the rest of its minute was never reached.
    if (capturing && !pausedClip.empty() && pausedClip.back() == myAudioClip && myAudioClip)
        capturedFrames_ = microphone.position(kDefaultDevice);
}

void Mic::RecordPause() {
    endCapture();
    trimLastPiece();
}

audio::AudioClipPtr Mic::trimmed(const audio::AudioClipPtr& clip, float threshold, std::int64_t frames) {
    if (!clip) return clip;
    const auto channels = static_cast<std::size_t>(clip->channels());
    frames = frames < 0 ? clip->samples() : std::min(frames, clip->samples());
    if (frames == 0) return nullptr;
    std::int64_t first = -1, last = -1;
    clip->withSamples([&](std::span<const float> values) {
        auto loud = [&](std::int64_t f) {
            for (std::size_t c = 0; c < channels; ++c)
                if (std::fabs(values[static_cast<std::size_t>(f) * channels + c]) > threshold) return true;
            return false;
        };
        for (std::int64_t f = 0; f < frames && first < 0; ++f)
            if (loud(f)) first = f;
        for (std::int64_t f = frames - 1; f >= 0 && last < 0; --f)
            if (loud(f)) last = f;
    });
    // Nothing above the threshold: the whole of what was recorded stays.
    if (first < 0) {
        first = 0;
        last = frames - 1;
    }
    if (first == 0 && last == clip->samples() - 1) return clip;
    audio::SampleBuffer kept(static_cast<std::size_t>(last - first + 1) * channels);
    if (!clip->getData(kept, first)) return clip;
    auto copy = audio::AudioClip::fromSampleBuffer(clip->name(), clip->channels(), clip->frequency(), std::move(kept));
    return copy ? copy : clip;
}

void Mic::trimLastPiece() {
    const std::int64_t captured = std::exchange(capturedFrames_, -1);
    if (pausedClip.empty()) return;
    // Only the last piece can hold silence the capture never reached; the full ones stay. A
    // piece that ended before it heard anything is no piece at all.
    audio::AudioClipPtr cut = trimmed(pausedClip.back(), 0.0f, captured);
    if (pausedClip.back() == myAudioClip) myAudioClip = cut;
    if (cut)
        pausedClip.back() = std::move(cut);
    else
        pausedClip.pop_back();
}

audio::AudioClipPtr Mic::joinedPieces() {
    trimLastPiece();
    return pausedClip.size() == 1 ? pausedClip.front() : Combine(pausedClip);
}

audio::AudioClipPtr Mic::StopRecored() {
    endCapture();
    newClip = joinedPieces();
    if (!newClip) {
        log::info("Too short probably");
        return nullptr;
    }
    pausedClip.clear();
    return newClip;
}

void Mic::Save(const std::string& nameEnd) {
    strLastSavedPath = recordingPath(nameEnd);
    lastSaveOk = newClip && writeRecording(nameEnd, *newClip);
}

audio::AudioClipPtr Mic::RecordStopAndSave(const std::string& nameEnd) {
    endCapture();
    // Two stops within one second (or at the same time on another day) would give one name:
    // the later recording gets a number after it rather than taking the earlier one's place.
    const std::string base = World::current().activeScene().name() + "_" + nameEnd;
    std::string name = base;
    for (int n = 2; files::pathExists(recordingPath(wavFileName(name))); ++n) name = base + "_" + std::to_string(n);
    audio::AudioClipPtr result = joinedPieces();
    if (!result) {
        log::info("Too short probably");
        return nullptr;
    }
    strLastSavedPath = recordingPath(name);
    lastSaveOk = writeRecording(name, *result);
    pausedClip = {};
    return result;
}

audio::AudioClipPtr Mic::Combine(const std::vector<audio::AudioClipPtr>& clips) {
    const audio::AudioClip* first = nullptr;
    std::size_t values = 0;
    for (const auto& clip : clips) {
        if (!clip) continue;
        if (!first) first = clip.get();
        // Joining clips of another shape would play them at the wrong speed.
        if (clip->channels() != first->channels() || clip->frequency() != first->frequency()) {
            log::error("Mic.Combine: the clip \"" + clip->name() +
                       "\" is not of the first clip's rate and channels; it is left out");
            continue;
        }
        values += static_cast<std::size_t>(clip->samples() * clip->channels());
    }
    if (values == 0) return nullptr;
    // One buffer, filled in place and handed to the clip without a copy.
    audio::SampleBuffer joined(values);
    std::size_t at = 0;
    for (const auto& clip : clips) {
        if (!clip || clip->channels() != first->channels() || clip->frequency() != first->frequency()) continue;
        clip->withSamples([&](std::span<const float> v) {
            std::copy(v.begin(), v.end(), joined.begin() + static_cast<std::ptrdiff_t>(at));
            at += v.size();
        });
    }
    return audio::AudioClip::fromSampleBuffer("Combine", first->channels(), first->frequency(), std::move(joined));
}

Routine Mic::LoadAndPlay(std::string filename, Ref<AudioSource> source) {
    // A missing or unreadable file has been logged by the decoder: nothing plays.
    audio::AudioClipPtr clip = readRecording(recordingPath(filename), filename);
    if (!clip || !source) co_return;
    source->clip = std::move(clip);
    source->Play();
}

bool Mic::Rename(const std::string& oldName, const std::string& newName) {
    return files::moveFile(oldName, newName);
}

std::vector<std::string> Mic::LoadFileNames() {
    return files::listFiles(files::dataFolder(), "*.wav");
}

}  // namespace qv::app
