// The video player in the type registry: scene data sets the editor fields; scenarios read the
// counter and the states and call the transport operations.
#include "engine/scene/video/register_types.h"

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/video/video_player.h"

namespace qv {

void registerVideoTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    registerClassName<video::VideoClip>("VideoClip");
    // Naming a clip never fails on the file's account: a broken video is told when it is played.
    registerAssetLoader<video::VideoClip>([](const std::string& path, std::string&) {
        return std::make_shared<video::VideoClip>(path, assets::dataPath(path));
    });

    using P = VideoPlayer;
    registerType<P>("VideoPlayer")
        .field("clip", &P::clip)
        .field("playOnAwake", &P::playOnAwake)
        .field("targetCamera", &P::targetCamera)
        .field("volume", &P::volume)
        .readOnly<bool>("isPlaying", [](const P& p) { return p.isPlaying(); })
        .readOnly<bool>("isPrepared", [](const P& p) { return p.isPrepared(); })
        .readOnly<bool>("isPaused", [](const P& p) { return p.isPaused(); })
        .readOnly<bool>("isFinished", [](const P& p) { return p.isFinished(); })
        .readOnly<std::int64_t>("frame", [](const P& p) { return p.frame(); })
        .readOnly<std::int64_t>("frameCount", [](const P& p) { return p.frameCount(); })
        .readOnly<double>("frameRate", [](const P& p) { return p.frameRate(); })
        .readOnly<double>("time", [](const P& p) { return p.time(); })
        .readOnly<double>("length", [](const P& p) { return p.length(); })
        .method("Prepare", &P::Prepare)
        .method("Play", &P::Play)
        .method("Pause", &P::Pause)
        .method("Stop", &P::Stop);
}

}  // namespace qv
