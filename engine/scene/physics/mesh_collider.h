// MeshCollider: fixed geometry in the shape of a model, for what no box or capsule fits (an
// arcade of arches, a curved wall). The model is the OBJ file `meshPath` under the data root
// or, when that is empty, the mesh that the object's MeshRenderer draws, so the collider
// matches what the user sees. It scales with its object. A mesh is never a trigger volume and
// never part of a Rigidbody: either is refused with an error line, and the collider is left
// out. Rays hit a mesh's outer faces only (the side its normals face).
#pragma once

#include <memory>
#include <string>

#include "engine/scene/physics/collider.h"

namespace qv {

namespace assets {
struct Mesh;
}

class MeshCollider : public Collider {
public:
    std::string meshPath;

    bool shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const override;

private:
    std::shared_ptr<const assets::Mesh> model(std::string& error) const;

    // The model last turned into physics geometry, and that geometry.
    mutable std::shared_ptr<const assets::Mesh> source_;
    mutable std::shared_ptr<const physics::TriangleMesh> mesh_;
};

}  // namespace qv
