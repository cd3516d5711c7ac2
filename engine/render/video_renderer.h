// Drawing a video player's picture: when the camera being drawn is one a VideoPlayer shows its
// clip on, the picture fills the view, letterboxed (the bars keep the camera's background
// colour), and nothing of the scene shows through. The picture is uploaded to one texture,
// again only when the player shows a new one. Plugged into the 3D pass through its backdrop
// hook (attachTo), so the pass itself knows nothing of videos. Needs the GL context current for
// every call, destruction included.
#pragma once

#include <cstdint>

#include "engine/render/surface.h"

namespace qv {
class Camera;
}

namespace qv::render {

class SceneRenderer;

// Where a picture of `width` x `height` sits in a view of `view` pixels: as large as fits,
// centred, its shape kept. Pixels from the bottom-left corner, as GL counts them.
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PictureRect&) const = default;
};
PictureRect letterbox(int width, int height, PixelSize view);

class VideoRenderer {
public:
    VideoRenderer() = default;
    ~VideoRenderer();
    VideoRenderer(const VideoRenderer&) = delete;
    VideoRenderer& operator=(const VideoRenderer&) = delete;

    // Makes `scene` call draw() for each frame's camera. The renderer must outlive its use there.
    void attachTo(SceneRenderer& scene);

    // Draws the picture shown on `camera`, if any, over the cleared view and keeps the meshes
    // drawn after it from showing. False when no player shows a clip on this camera.
    bool draw(const Camera& camera, PixelSize view);

    // For tests: how many pictures went up to the GPU.
    std::uint64_t uploads() const { return uploads_; }

private:
    bool ready();

    unsigned int program_ = 0, vao_ = 0, texture_ = 0;
    int rectUniform_ = -1;
    int textureWidth_ = 0, textureHeight_ = 0;
    const void* uploadedPlayer_ = nullptr;
    std::uint64_t uploadedSerial_ = 0;
    std::uint64_t uploads_ = 0;
    bool failed_ = false;
};

}  // namespace qv::render
