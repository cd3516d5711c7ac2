// Registers the video player component and the VideoClip asset class (clips named by path
// under the data root, "media/video/miqat.mp4").
#pragma once

namespace qv {

void registerVideoTypes();

}  // namespace qv
