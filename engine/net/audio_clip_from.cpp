// Response body to audio clip; the decoder does the reading and logs bad data itself.
#include "engine/net/audio_clip_from.h"

#include "engine/audio/decode.h"
#include "engine/core/log.h"
#include "engine/net/url_policy.h"

namespace qv::net {

std::shared_ptr<qv::audio::AudioClip> audioClipFrom(const HttpRequest& request, std::string name) {
    if (!request.isDone()) {
        qv::log::error("audioClipFrom: the request for " + printableUrl(request.url()) + " is still running");
        return nullptr;
    }
    if (request.isError()) {
        qv::log::error("audioClipFrom: no clip from " + printableUrl(request.url()) + ": " + request.error());
        return nullptr;
    }
    return qv::audio::decodeClip(request.bytes(), std::move(name));
}

}  // namespace qv::net
