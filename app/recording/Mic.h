// The app's one microphone recorder. It records the default input device in pieces of at most
// a minute, keeps the pieces while the user pauses and resumes, joins them when he stops, cuts
// the silence the last piece never filled, and writes the result as a 16-bit WAV file in the
// persistent data folder. It also lists, renames and plays back the saved files.
//
// A recording is bounded at MAX_RECORD_SECONDS: at that length it stops by itself, as a pause
// would, and says so in stoppedAtLimit for the panel to show. Whether the last write succeeded
// is kept in lastSaveOk, so that no panel reports a save that did not happen.
//
// A persistent manager published in `me`; leans on the engine's microphone service, the audio
// clips and the recording files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/component.h"

namespace qv::app {

class Mic : public Component {
public:
    static inline Ref<Mic> me;

    static constexpr int TIME_FOR_TEMP_RECORD = 60;
    static constexpr int FREQUENCY = 11025;
    // The longest recording: fifteen minutes.
    static constexpr int MAX_RECORD_SECONDS = 15 * 60;
    // The rates the recorder chooses from, the highest the device supports winning.
    static constexpr std::array<int, 9> sampleRates{8000, 11025, 16000, 22050, 32000, 44100, 48000, 96000, 192000};

    int SAMLE_RATE = FREQUENCY;
    bool isCommandToRecord = false;
    std::vector<audio::AudioClipPtr> pausedClip;
    audio::AudioClipPtr myAudioClip;
    audio::AudioClipPtr newClip;
    std::string strLastSavedPath;
    // The recording under way reached MAX_RECORD_SECONDS and stopped; until the next start.
    bool stoppedAtLimit = false;
    // The last Save or RecordStopAndSave wrote its file.
    bool lastSaveOk = false;

    // The published recorder, or null after an error line naming `who`.
    static Mic* live(const std::string& who);

    // The default input device is capturing now.
    bool isRecordind() const;

    void RecordStart();
    void RecordUnPause();
    void RecordPause();
    audio::AudioClipPtr StopRecored();
    void Save(const std::string& nameEnd);
    // Never over an earlier file: a name already taken gets "_2", "_3", ... after it.
    audio::AudioClipPtr RecordStopAndSave(const std::string& nameEnd);
    audio::AudioClipPtr Combine(const std::vector<audio::AudioClipPtr>& clips);
    // The caller starts it on one of its own components.
    Routine LoadAndPlay(std::string filename, Ref<AudioSource> source);
    // Moves the file at one full path to another, never over an existing file.
    bool Rename(const std::string& oldName, const std::string& newName);
    // Full paths of every "*.wav" in the data folder and its subfolders.
    std::vector<std::string> LoadFileNames();

    // Seconds of the recording under way: its finished pieces and the piece being captured.
    double recordedSeconds() const;

    // The rate the table gives for a device reporting `min` to `max` Hz.
    static int chooseSampleRate(int min, int max);
    // A copy of the first `frames` frames of `clip` (all of them when negative) without the
    // leading and trailing frames whose values are all no bigger than `threshold`: the clip
    // itself when nothing is cut, those frames whole when none is above it, null for no frames.
    static audio::AudioClipPtr trimmed(const audio::AudioClipPtr& clip, float threshold, std::int64_t frames = -1);

    void onFixedUpdate() override;

protected:
    void onCreate() override;

private:
    std::int64_t recordedSamples() const;
    void endCapture();
    void trimLastPiece();
    // The pieces as one clip: the only one, or all joined.
    audio::AudioClipPtr joinedPieces();

    // How much of the last piece its capture filled before it was ended; -1 when all of it.
    std::int64_t capturedFrames_ = -1;
};

}  // namespace qv::app
