// The 3D pass: draws the sun's shadow map when the light asks for shadows, clears the frame to
// the drawing camera's sky colour and hands each kind's drawer the live render instances of that
// kind, drawn through that camera, depth-tested: the opaque round, the scene's sky gradient
// where nothing opaque was drawn (for a camera that clears to it), then the see-through round
// (scene_drawer.h). It runs first in
// the frame's drawing, before the UI pass draws on top, into whatever framebuffer is bound (the
// window's, or a test's); when that framebuffer has no depth buffer (the window has none, see
// SdlWindow), the pass draws into a target of its own and copies the picture over. The draw
// calls of each frame are counted in lastFrame(). It reads the render instances only: it never
// walks the scene, and a new drawable is drawn by registering a drawer (scene_drawer.h).
// Leans on the draw list and the drawers. Needs the GL context current for every call,
// destruction included.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/shadow_map.h"
#include "engine/render/sky_pass.h"
#include "engine/render/surface.h"

namespace qv::render {

// What the pass may spend on the look: all on by default. Off, shadows, pictures and the finish
// (the sky's gradient, haze, tone mapping) give way to flat colours, for slow machines and to
// compare against.
struct SceneRenderOptions {
    bool shadows = true;
    bool textures = true;
    bool finish = true;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws `world` into a viewport of `size` pixels. With no live camera, nothing is drawn
    // (the frame keeps what it had) and the stats say so.
    const DrawStats& draw(const World& world, PixelSize size);
    const DrawStats& lastFrame() const { return stats_; }

    // Runs after the clear and before the meshes, once per frame, with the drawing camera: the
    // place where a video player shows its clip behind (or instead of) the scene. A camera that
    // clears to the scene's sky draws the sky over it where no mesh stands.
    using Backdrop = std::function<void(const Camera& camera, PixelSize size)>;
    void setBackdrop(Backdrop backdrop) { backdrop_ = std::move(backdrop); }

    void setOptions(const SceneRenderOptions& options) { options_ = options; }
    const SceneRenderOptions& options() const { return options_; }
    // The frame last drawn, as the drawers saw it (its light matrix and shadow map included).
    const SceneFrame& lastFrameSeen() const { return frame_; }

private:
    // Binds a framebuffer with a depth buffer for the pass: the bound one when it has one,
    // else the own target, made or resized to `size`. Returns the framebuffer to copy the
    // picture to afterwards, or -1 when the pass drew straight into it.
    int bindDepthTarget(PixelSize size);
    void releaseTarget();

    // The own target: a colour and a depth renderbuffer.
    std::uint32_t targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
    PixelSize targetSize_;

    void drawShadowMap(const World& world);

    DrawerSet<SceneDrawer> drawers_;
    std::unique_ptr<ShadowMap> shadowMap_;
    bool stillShadowsStale_ = true;
    glm::mat4 stillLightMatrix_{0.0f};
    SkyPass sky_;
    SceneRenderOptions options_;
    SceneFrame frame_;
    DrawStats stats_;
    Backdrop backdrop_;
};

}  // namespace qv::render
