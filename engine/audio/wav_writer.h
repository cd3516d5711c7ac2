// The 16-bit PCM WAV writer (canonical 44-byte RIFF header) that recordings are saved with.
// Files are written under a temporary name and renamed into place (engine/files' atomic file),
// so a crash part-way leaves the old file (or none), never a torn one. Leans on the engine log
// for failures.
#pragma once

#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace qv::audio {

// Writes the clip to exactly `path` (folders are created as needed; an existing file is
// replaced). Each sample s is clamped to -1..1 and stored as s × 32767 truncated toward zero.
// Returns false, with an error line, when the file cannot be written.
bool writeWav(const std::string& path, const AudioClip& clip);
bool writeWav(const std::string& path, std::span<const float> interleaved, int channels, int frequency);

}  // namespace qv::audio
