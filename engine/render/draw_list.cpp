// Gathering the frame from the render instances: the light and the render settings are the
// first of their kinds, the meshes are MeshRenderer's kind.
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/view_projection.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/render_settings.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace qv::render {
namespace {

Vec3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

}  // namespace

bool collectFrame(const World& world, PixelSize size, SceneFrame& out) {
    out.size = size;
    out.camera = Camera::drawn();
    if (!out.camera) return false;
    RenderInstances& instances = world.renderInstances();
    instances.refresh();
    out.view = out.camera->worldToCameraMatrix();
    out.projection = out.camera->projectionMatrix(aspectOf(size.width, size.height));
    out.clearColor = out.camera->backgroundColor;

    const RenderInstance* light = instances.first(Light::drawKind());
    const RenderInstance* settings = instances.first(RenderSettings::drawKind());
    out.lighting = FrameLighting{};
    out.lighting.ambient = settings ? static_cast<const RenderSettings&>(*settings->owner).ambient()
                                    : rgb(RenderSettings::kDefaultAmbient);
    if (light) {
        const auto& sun = static_cast<const Light&>(*light->owner);
        out.lighting.lightDirection = sun.direction();
        out.lighting.lightColor = rgb(sun.color) * std::max(sun.intensity, 0.0f);
    }
    return true;
}

void collectMeshes(std::span<const RenderInstance> instances, std::vector<DrawItem>& out) {
    out.clear();
    for (const RenderInstance& i : instances) {
        if (!i.enabled || !i.mesh) continue;
        out.push_back({i.mesh, i.transform->localToWorldMatrix(), i.material.color, i.material.lit});
    }
}

void collectDrawList(const World& world, PixelSize size, DrawList& out) {
    out.items.clear();
    if (!collectFrame(world, size, out)) return;
    collectMeshes(world.renderInstances().ofKind(MeshRenderer::drawKind()), out.items);
}

}  // namespace qv::render
