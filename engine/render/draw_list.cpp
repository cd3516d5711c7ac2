// Gathering the frame from the render instances: the light and the render settings are the
// first of their kinds, the meshes are MeshRenderer's kind.
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/view_projection.h"
#include "engine/render/shadow_map.h"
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

// Without a camera it returns before the refresh, with only size and camera written; the rest of
// `out` keeps its old values, so callers must heed the result.
bool collectFrame(const World& world, PixelSize size, SceneFrame& out) {
    out.size = size;
    out.camera = Camera::drawn();
    if (!out.camera) return false;
    RenderInstances& instances = world.renderInstances();
    // Has to precede the lookups below, which would otherwise read instances not yet brought up to
    // date.
    instances.refresh();
    out.view = out.camera->worldToCameraMatrix();
    out.projection = out.camera->projectionMatrix(aspectOf(size.width, size.height));
    out.clearColor = out.camera->backgroundColor;

    const RenderInstance* light = instances.first(Light::drawKind());
    const RenderInstance* settings = instances.first(RenderSettings::drawKind());
    // `out` may be reused between frames, so lighting and look start from their defaults;
    // otherwise a removed light would go on shining.
    out.lighting = FrameLighting{};
    out.lighting.ambient = settings ? static_cast<const RenderSettings&>(*settings->owner).ambient()
                                    : rgb(RenderSettings::kDefaultAmbient);
    FrameLook& look = out.look;
    look = FrameLook{};
    look.cameraPosition = out.camera->transform().position();
    look.skyGradient = out.camera->clearFlags == CameraClearFlags::Skybox;
    if (settings) {
        const auto& s = static_cast<const RenderSettings&>(*settings->owner);
        look.skyZenith = rgb(s.skyZenith);
        look.skyHorizon = rgb(s.skyHorizon);
        look.hazeStart = s.hazeStart;
        look.hazeEnd = s.hazeEnd;
        look.toneMapping = s.toneMapping;
        look.exposure = std::max(s.exposure, 0.0f);
    }
    if (light) {
        const auto& sun = static_cast<const Light&>(*light->owner);
        out.lighting.lightDirection = sun.direction();
        // A negative intensity gives black rather than taking light away; there is no upper cap,
        // so an intensity of 2 doubles the colour.
        out.lighting.lightColor = rgb(sun.color) * std::max(sun.intensity, 0.0f);
        // The radius test keeps a zero-sized area from reaching the light matrix and the texel
        // size.
        look.shadowsWanted = sun.shadows && sun.shadowRadius > 0;
        if (look.shadowsWanted) {
            look.shadow.lightMatrix =
                shadowLightMatrix(out.lighting.lightDirection, sun.shadowCentre, sun.shadowRadius);
            look.shadow.size = ShadowMap::kSize;
            // The map spans the diameter: a radius of 64 over 2048 texels, for example, would make
            // each 0.0625 m.
            look.shadow.texelMetres = 2.0f * sun.shadowRadius / float(ShadowMap::kSize);
        }
    }
    return true;
}

void collectMeshes(std::span<const RenderInstance> instances, std::vector<DrawItem>& out) {
    out.clear();
    for (const RenderInstance& i : instances) {
        if (!i.enabled || !i.mesh) continue;
        // The last field points into the instance itself, so the items must not outlive the
        // instances or any change that moves them.
        out.push_back({i.mesh, i.transform->localToWorldMatrix(), i.material.color, i.material.lit, &i.material});
    }
}

// Items are cleared first so that a frame without a camera does not keep the last one's meshes.
// collectFrame also does the refresh that ofKind depends on.
void collectDrawList(const World& world, PixelSize size, DrawList& out) {
    out.items.clear();
    if (!collectFrame(world, size, out)) return;
    collectMeshes(world.renderInstances().ofKind(MeshRenderer::drawKind()), out.items);
}

}  // namespace qv::render
