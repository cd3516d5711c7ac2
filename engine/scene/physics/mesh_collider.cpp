// MeshCollider: models turned into physics geometry once per model, shared by every collider
// made from it (the seven minarets are one mesh to the physics service).
#include "engine/scene/physics/mesh_collider.h"

#include <map>

#include "engine/assets/mesh_library.h"
#include "engine/scene/game_object.h"
#include "engine/scene/mesh_renderer.h"

namespace qv {
namespace {

std::shared_ptr<const physics::TriangleMesh> convert(const std::shared_ptr<const assets::Mesh>& model) {
    // Keyed by the model, which the mesh library keeps for the run; an entry whose model has
    // gone is made again.
    struct Entry {
        std::weak_ptr<const assets::Mesh> model;
        std::weak_ptr<const physics::TriangleMesh> mesh;
    };
    static std::map<const assets::Mesh*, Entry> cache;
    Entry& e = cache[model.get()];
    if (auto m = e.mesh.lock(); m && e.model.lock() == model) return m;
    auto m = std::make_shared<physics::TriangleMesh>();
    m->name = model->name;
    m->vertices.reserve(model->vertices.size());
    for (const assets::MeshVertex& v : model->vertices) m->vertices.push_back(v.position);
    m->indices = model->indices;
    e = Entry{model, m};
    return m;
}

}  // namespace

std::shared_ptr<const assets::Mesh> MeshCollider::model(std::string& error) const {
    if (!meshPath.empty()) {
        auto m = assets::loadMesh(meshPath);
        if (!m) error = "its model " + meshPath + " cannot be read (see the line above)";
        return m;
    }
    MeshRenderer* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer) {
        error = "it names no model (meshPath) and its object has no MeshRenderer to take one from";
        return nullptr;
    }
    auto m = renderer->resolvedMesh();
    if (!m) error = "the MeshRenderer's model cannot be read";
    return m;
}

bool MeshCollider::shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const {
    std::shared_ptr<const assets::Mesh> m = model(error);
    if (!m) {
        out = physics::ShapeDef::fromMesh(nullptr, scale);
        return false;
    }
    if (m != source_) {
        source_ = m;
        mesh_ = convert(m);
    }
    out = physics::ShapeDef::fromMesh(mesh_, scale);
    if (m->indices.empty()) {
        error = "its model " + m->name + " has no triangles";
        return false;
    }
    return true;
}

}  // namespace qv
