// The run's decode mode. Headless is the default: a test or a tool that says nothing decodes
// nothing and starts no thread.
#include "engine/video/decode_mode.h"

#include <atomic>

namespace qv::video {
namespace {

std::atomic<DecodeMode> mode{DecodeMode::CountOnly};

}  // namespace

void setDecodeMode(DecodeMode m) {
    mode.store(m);
}
DecodeMode decodeMode() {
    return mode.load();
}

const char* describe(DecodeMode m) {
    switch (m) {
        case DecodeMode::CountOnly:
            return "counting frames without decoding";
        case DecodeMode::RealTime:
            return "decoding in real time";
        case DecodeMode::FrameExact:
            return "decoding every frame the clock asks for";
    }
    return "?";
}

}  // namespace qv::video
