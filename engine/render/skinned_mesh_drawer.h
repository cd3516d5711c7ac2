// The drawer of SkinnedMeshRenderer's kind (skinned_mesh_drawer.cpp), registered by the scene
// renderer beside the mesh drawer.
#pragma once

namespace qv::render {

void registerSkinnedMeshDrawer();

}  // namespace qv::render
