// What one frame of the 3D pass draws, read from the render instances without touching GL: the
// camera and its matrices, the light, and every mesh to draw with its placement and material.
// The scene renderer's drawers turn it into draw calls; tests read it directly.
//
// The rules:
//  - the camera is Camera::drawn(): the live camera with the highest depth, the latest enabled
//    among equals; with none, nothing is drawn (not even the sky);
//  - the light is the first live Light in scene order (the kept scene, then the active one,
//    parents before children); with none, lit materials get ambient only;
//  - the ambient light comes the same way from a RenderSettings, else its defaults;
//  - the sky, the haze and the tone mapping come from the same RenderSettings (the sky only for
//    a camera that clears to it), the shadow map's light matrix from the light;
//  - every live MeshRenderer whose mesh resolves is drawn once, in scene order.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/assets/mesh.h"
#include "engine/core/math.h"
#include "engine/render/scene_look.h"
#include "engine/render/surface.h"
#include "engine/scene/render_instances.h"

namespace qv {
class Camera;
class World;
}  // namespace qv

namespace qv::render {

struct FrameLighting {
    Vec3 lightDirection{0, -1, 0};  // unit: the way the light travels
    Vec3 lightColor{0, 0, 0};       // colour x intensity; black when the scene has no light
    Vec3 ambient{0, 0, 0};
};

// What every drawer of the frame draws through.
struct SceneFrame {
    const Camera* camera = nullptr;  // null: nothing to draw this frame
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Color clearColor;
    FrameLighting lighting;
    // Shadows, sky, haze and tone mapping (scene_look.h). The shadow map's texture is the scene
    // renderer's, set once it is drawn.
    FrameLook look;
    PixelSize size;
};

struct DrawItem {
    std::shared_ptr<const assets::Mesh> mesh;
    glm::mat4 model{1.0f};
    Color color;
    bool lit = true;
    // The whole material, the instance's own: valid while the frame is drawn.
    const Material* material = nullptr;
};

struct DrawList : SceneFrame {
    std::vector<DrawItem> items;
};

// Fills `out` for a viewport of `size` pixels (its aspect shapes the projection) and brings the
// world's render instances up to date for drawing. False, and nothing refreshed, when no camera
// is live.
bool collectFrame(const World& world, PixelSize size, SceneFrame& out);
// The meshes of `instances` (MeshRenderer's kind) that can be drawn, into `out` (cleared first).
void collectMeshes(std::span<const RenderInstance> instances, std::vector<DrawItem>& out);
// Both: the whole frame as the built-in drawer sees it.
void collectDrawList(const World& world, PixelSize size, DrawList& out);

}  // namespace qv::render
