// The 3D pass: clears the frame to the drawing camera's sky and draws every visible mesh
// through that camera, depth-tested, with back faces culled. It runs first in the frame's
// drawing, before the UI pass draws on top, into whatever framebuffer is bound (the window's, or
// a test's); when that framebuffer has no depth buffer (the window has none, see SdlWindow), the
// pass draws into a target of its own and copies the picture over. GPU copies of meshes are
// made on first use and kept per mesh; the draw calls of each frame are counted in lastFrame().
// Leans on the draw list, the mesh shader and GpuMesh.
// Needs the GL context current for every call, destruction included.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/surface.h"

namespace qv::render {

class GpuMesh;
class MeshShader;

struct DrawStats {
    bool cameraFound = false;
    int drawCalls = 0;
    int meshesUploaded = 0;  // GPU copies made this frame
    std::size_t meshesCached = 0;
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
    // place where a video player shows its clip behind (or instead of) the scene.
    using Backdrop = std::function<void(const Camera& camera, PixelSize size)>;
    void setBackdrop(Backdrop backdrop) { backdrop_ = std::move(backdrop); }

private:
    const GpuMesh& gpuMesh(const std::shared_ptr<const Mesh>& mesh);
    void dropUnusedMeshes();
    bool shaderReady();
    // Binds a framebuffer with a depth buffer for the pass: the bound one when it has one,
    // else the own target, made or resized to `size`. Returns the framebuffer to copy the
    // picture to afterwards, or -1 when the pass drew straight into it.
    int bindDepthTarget(PixelSize size);
    void releaseTarget();

    // The own target: a colour and a depth renderbuffer.
    std::uint32_t targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
    PixelSize targetSize_;

    struct CachedMesh {
        // Held so that the mesh's address cannot be reused by another mesh while cached.
        std::shared_ptr<const Mesh> mesh;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<const Mesh*, CachedMesh> meshes_;
    std::unique_ptr<MeshShader> shader_;
    bool shaderFailed_ = false;
    DrawList list_;
    DrawStats stats_;
    Backdrop backdrop_;
};

}  // namespace qv::render
