// Where the user's recordings live and how they are written and read: WAV files in the
// persistent data folder, named as the recorder asks (".wav" added unless the name ends in it,
// in any case), written whole or not at all, and read back by the engine's decoder, at once
// and the same in every run (headless runs too, whose frames do not wait for a network
// thread). The HTTP client's file:// addresses remain for the loaders that ask for a request.
// Leans on the data folder, the WAV writer and decoder, and the guidance's file addresses.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/net/http_request.h"

namespace qv::app {

// `name` with ".wav" appended unless it already ends in ".wav" (compared in lower case).
std::string wavFileName(const std::string& name);

// The persistent data folder joined with `name`; a full path stays as it is.
std::string recordingPath(const std::string& name);

// Writes `clip` as a 16-bit PCM WAV file under `name` (wavFileName of it) in the data folder,
// logging the full path first. False, after an error line, when the file cannot be written;
// an older file of that name then stays as it was.
bool writeRecording(const std::string& name, const audio::AudioClip& clip);

// The recording at `fullPath`, named `name`; null after an error line when the file is
// missing or is not sound the decoder reads.
audio::AudioClipPtr readRecording(const std::string& fullPath, const std::string& name);

// The "file:///" address of a full path, each part percent-encoded.
std::string fileAddress(const std::string& fullPath);

// A GET of the file at `fullPath`, allowed to be as long as the longest recording.
net::HttpRequestPtr requestRecording(const std::string& fullPath);

}  // namespace qv::app
