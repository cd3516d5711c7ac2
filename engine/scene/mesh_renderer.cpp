// MeshRenderer: the mesh looked up once per change of its fields.
#include "engine/scene/mesh_renderer.h"

#include "engine/render/mesh_library.h"

namespace qv {

std::shared_ptr<const render::Mesh> MeshRenderer::resolvedMesh() {
    if (!hasResolved_ || resolvedType_ != mesh || resolvedPath_ != meshPath) {
        resolved_ = meshPath.empty() ? render::builtInMesh(mesh) : render::loadMesh(meshPath);
        resolvedType_ = mesh;
        resolvedPath_ = meshPath;
        hasResolved_ = true;
    }
    return resolved_;
}

}  // namespace qv
