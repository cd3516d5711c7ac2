// Reading audio files into clips through libsndfile: WAV (8/16/24/32-bit integer, 32/64-bit
// float) and Ogg (Vorbis, Opus), from bytes in memory or from a file. Bad or hostile data logs
// one error line and gives null; nothing else of the file's contents is trusted before checking.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace qv::audio {

// Decodes a whole file held in memory (an HTTP response, say) into a clip called `name`.
std::shared_ptr<AudioClip> decodeClip(std::span<const std::uint8_t> bytes, std::string name);

// Reads and decodes the file at `path`; the clip is named after the file without its folder
// and extension ("data/media/11.wav" gives "11").
std::shared_ptr<AudioClip> loadClipFile(const std::string& path);

// Checks the file at `path` and reads its header now, its samples when the clip is first
// played or read (AudioClip::deferred). Null, with an error line, when the file is not audio.
std::shared_ptr<AudioClip> openClipFile(const std::string& path);

}  // namespace qv::audio
