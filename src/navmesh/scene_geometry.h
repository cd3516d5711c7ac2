// The static geometry of a scene file as the navigation mesh needs it: every solid collider
// (box, capsule, mesh) of the scene's active objects, placed in the world. Trigger volumes,
// walkers' capsules and inactive objects stand in no one's way and are left out.
#pragma once

#include <memory>
#include <string>

#include "engine/crowd/nav_mesh.h"

namespace qv::navmesh {

struct SceneFloor {
    crowd::NavGeometry geometry;
    // Where the scene's walker (its CharacterController) stands: on the walkers' floor.
    bool hasWalker = false;
    glm::vec2 walkerAt{0};
};

// Reads the scene at `scenePath` (a JSON scene under the data root) into `out`; false with
// one line in `error` when the file cannot be read or a mesh it names cannot be loaded.
bool sceneGeometry(const std::string& scenePath, SceneFloor& out, std::string& error);

// The crowd's navigation mesh of the scene: its solid colliders and the crowd's own obstacles
// (so that routes keep round Hijr Ismail, never in through its openings, and off the Kaaba's
// marble base), kept to the floor the scene's walker starts on. Null with `error` on failure.
std::shared_ptr<crowd::NavMesh> crowdMesh(const std::string& scenePath, std::string& error,
                                          std::size_t* trianglesIn = nullptr);

}  // namespace qv::navmesh
