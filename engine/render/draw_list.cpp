// Gathering the frame: one walk over the active objects picks up renderers, the light and the
// render settings together.
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/view_projection.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/render_settings.h"
#include "engine/scene/world.h"

namespace qv::render {
namespace {

template <class T>
T* firstLive(const GameObject& o) {
    for (T* c : o.GetComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

}  // namespace

void collectDrawList(const World& world, PixelSize size, DrawList& out) {
    out.items.clear();
    out.camera = Camera::drawn();
    if (!out.camera) return;
    out.view = out.camera->worldToCameraMatrix();
    out.projection = out.camera->projectionMatrix(aspectOf(size.width, size.height));
    out.clearColor = out.camera->backgroundColor;

    const Light* light = nullptr;
    const RenderSettings* settings = nullptr;
    world.visitActive([&](GameObject& o) {
        if (!light) light = firstLive<Light>(o);
        if (!settings) settings = firstLive<RenderSettings>(o);
        for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
            if (!r->enabled()) continue;
            std::shared_ptr<const Mesh> mesh = r->resolvedMesh();
            if (!mesh || mesh->indices.empty()) continue;
            const Material& m = r->drawnMaterial();
            out.items.push_back({std::move(mesh), o.transform().localToWorldMatrix(), m.color, m.lit});
        }
        return true;
    });

    out.lighting = FrameLighting{};
    out.lighting.ambient = settings ? settings->ambient() : rgb(RenderSettings::kDefaultAmbient);
    if (light) {
        out.lighting.lightDirection = light->direction();
        out.lighting.lightColor = rgb(light->color) * std::max(light->intensity, 0.0f);
    }
}

}  // namespace qv::render
