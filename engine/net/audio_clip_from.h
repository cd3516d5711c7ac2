// An audio clip from a finished HTTP response, as the recorder plays back a WAV fetched by a
// "file:///" address. Leans on the audio decoder (engine/audio/decode.h).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/net/http_request.h"

#include <memory>
#include <string>

namespace qv::net {

// Decodes the response body into a clip called `name`. Null, with a log line, when the request
// is still running or failed, or when the body is not audio the decoder reads.
std::shared_ptr<qv::audio::AudioClip> audioClipFrom(const HttpRequest& request, std::string name);

}  // namespace qv::net
