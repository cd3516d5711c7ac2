// The built-in meshes a MeshRenderer can name without a file: box, cylinder, sphere, plane and
// capsule. Each is centred on the origin and fits the unit cube, so an object's scale is its
// size in metres: the box is 1 x 1 x 1, the sphere 1 across, the cylinder 1 across and 1 tall,
// the capsule 0.5 across and 1 tall (round ends), and the plane a 1 x 1 square lying in XZ
// facing +Y (a floor). Pure geometry, no GL.
#pragma once

#include "engine/assets/mesh.h"

namespace qv::assets {

enum class PrimitiveType { Box = 0, Cylinder = 1, Sphere = 2, Plane = 3, Capsule = 4 };

const char* primitiveName(PrimitiveType type);

// Round shapes are cut into `segments` around Y (at least 3) and `rings` from pole to pole
// (sphere, at least 2) or per round end (capsule, at least 1).
Mesh buildBox();
Mesh buildPlane();
Mesh buildCylinder(int segments = 32);
Mesh buildSphere(int segments = 32, int rings = 16);
Mesh buildCapsule(int segments = 32, int rings = 8);

// The shape with its usual detail.
Mesh buildPrimitive(PrimitiveType type);

}  // namespace qv::assets
