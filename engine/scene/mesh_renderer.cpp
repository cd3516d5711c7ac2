// MeshRenderer: the mesh looked up once per change of its fields, and the instance it shows.
#include "engine/scene/mesh_renderer.h"

#include "engine/assets/mesh_library.h"

namespace qv {
namespace {

// The cast holds because only onEnable hands this function over, with a MeshRenderer as the owner.
void refresh(RenderInstance& drawn) {
    auto& r = static_cast<MeshRenderer&>(*drawn.owner);
    const std::shared_ptr<const assets::Mesh>& mesh = r.resolvedMesh();
    if (drawn.mesh != mesh) drawn.mesh = mesh;
    drawn.material = r.drawnMaterial();
    drawn.enabled = mesh && !mesh->indices.empty();
}

}  // namespace

const std::shared_ptr<const assets::Mesh>& MeshRenderer::resolvedMesh() {
    // A new renderer's remembered fields equal its defaults, so hasResolved_ forces the first
    // lookup. A null result is remembered too: an unusable path is not asked for again until
    // `mesh` or `meshPath` changes.
    if (!hasResolved_ || resolvedType_ != mesh || resolvedPath_ != meshPath) {
        resolved_ = meshPath.empty() ? assets::builtInMesh(mesh) : assets::loadMesh(meshPath);
        resolvedType_ = mesh;
        resolvedPath_ = meshPath;
        hasResolved_ = true;
    }
    return resolved_;
}

DrawKind MeshRenderer::drawKind() {
    static const DrawKind kind = drawKindNamed("MeshRenderer");
    return kind;
}

void MeshRenderer::onEnable() {
    drawn_.show(*this, drawKind(), &refresh);
}

void MeshRenderer::onDisable() {
    drawn_.hide();
}

}  // namespace qv
