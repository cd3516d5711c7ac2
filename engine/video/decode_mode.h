// How video players of this run turn a clip into pictures. A window decodes on a worker thread
// and never waits for it; a headless run decodes nothing and only counts frames by the clock;
// an offscreen run on a simulated clock (screenshots, the decode benchmark) decodes and waits for
// each picture, so that what it shows does not depend on how fast the machine is. Set once at
// start-up, before any player prepares a clip; read by each player when it prepares.
#pragma once

namespace qv::video {

enum class DecodeMode {
    // No decoding: the frame counter follows the clock from the header's frame count and rate.
    CountOnly,
    // Decoding ahead on a worker thread; the frame shows the newest picture that is ready.
    RealTime,
    // The same worker, but the frame waits until the picture the clock asks for is decoded.
    FrameExact,
};

void setDecodeMode(DecodeMode mode);
DecodeMode decodeMode();
const char* describe(DecodeMode mode);

}  // namespace qv::video
