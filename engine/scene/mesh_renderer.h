// MeshRenderer: draws one mesh at its object's place with a material. The mesh is a built-in
// shape (`mesh`) or, when `meshPath` is set, a Wavefront OBJ file under the data root. A file that
// cannot be read logs one error line and the renderer draws nothing; the scene still loads, so a
// missing stand-in model never keeps the user out of a rite. While live it shows a render
// instance of its kind, brought up to date with its fields before each frame is drawn. Leans on
// the mesh library and the render instances.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/mesh.h"
#include "engine/assets/mesh_builder.h"
#include "engine/scene/component.h"
#include "engine/scene/material.h"
#include "engine/scene/render_instances.h"

namespace qv {

using assets::PrimitiveType;

class MeshRenderer : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Box;
    // "media/models/pilgrim.obj": drawn instead of `mesh` when not empty.
    std::string meshPath;
    Material material;
    // A shared material asset; when set it is used instead of `material`.
    std::shared_ptr<Material> sharedMaterial;

    // The mesh this renderer draws now, or null when `meshPath` names an unusable file.
    const std::shared_ptr<const assets::Mesh>& resolvedMesh();
    const Material& drawnMaterial() const { return sharedMaterial ? *sharedMaterial : material; }

    static DrawKind drawKind();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // What was resolved last, so that a renderer asks the library only when its fields change.
    std::shared_ptr<const assets::Mesh> resolved_;
    PrimitiveType resolvedType_ = PrimitiveType::Box;
    std::string resolvedPath_;
    bool hasResolved_ = false;
    RenderSlot drawn_;
};

}  // namespace qv
