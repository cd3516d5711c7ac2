// What one frame of the 3D pass draws, gathered from the world without touching GL: the camera
// and its matrices, the light, and every mesh to draw with its placement and material. The
// scene renderer turns it into draw calls; tests read it directly.
//
// The rules:
//  - the camera is Camera::drawn(): the live camera with the highest depth, the latest enabled
//    among equals; with none, nothing is drawn (not even the sky);
//  - the light is the first enabled Light on an active object, in scene order (the kept scene,
//    then the active one, parents before children); with none, lit materials get ambient only;
//  - the ambient light comes the same way from a RenderSettings, else its defaults;
//  - every enabled MeshRenderer on an active object whose mesh resolves is drawn once.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/surface.h"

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

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 model{1.0f};
    Color color;
    bool lit = true;
};

struct DrawList {
    const Camera* camera = nullptr;  // null: nothing to draw this frame
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Color clearColor;
    FrameLighting lighting;
    std::vector<DrawItem> items;
};

// Fills `out` for a viewport of `size` pixels (its aspect shapes the projection).
void collectDrawList(const World& world, PixelSize size, DrawList& out);

}  // namespace qv::render
