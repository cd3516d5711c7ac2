// The walkable floor of the Haram as a navigation mesh, built from the scene's static geometry
// and answered by path queries. Recast and Detour stay behind this header. A mesh is built once
// (by tools/navmesh or at load) and saved as one file; loading it is cheap. Queries are const
// but not safe from two threads at once: the crowd asks them from one thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/crowd/crowd.h"

namespace qv::crowd {

// Triangles of the static scene in world space (y up): floors to walk on, and walls, columns
// and blocks that stand on them.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    void add(const NavGeometry& other);
    // A box standing on the ground, turned by angle (radians, from +X towards +Z).
    void addBox(glm::vec3 centre, glm::vec3 halfSize, float angle = 0);
    // An obstacle of the crowd as a block `height` tall on the floor at y = 0 (a capsule as the
    // box round it, a circle as an octagon; an edge adds nothing).
    void addObstacle(const Obstacle& obstacle, float height);
};

struct NavBuildSettings {
    float cellSize = 0.3f;     // the voxels' width (m)
    float cellHeight = 0.2f;   // and height
    float agentRadius = 0.3f;  // the floor is shrunk by this from walls
    float agentHeight = 1.8f;
    float maxClimb = 0.35f;  // a step a walker takes without noticing
    float maxSlope = 40;     // degrees
    // Only the floor within this distance of the origin is kept (the Haram, not the city).
    float extent = 120;
    // A point of the walkers' floor (x, z): floor not joined to it (shut inside a block, or
    // outside the outer walls) is left out of every query.
    glm::vec2 floorAt{0, 30};
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh; on failure returns null and says why in error.
    static std::shared_ptr<NavMesh> build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string& error);
    // Reads a mesh written by save(); a missing, short or foreign file returns null and says
    // which in error.
    static std::shared_ptr<NavMesh> load(const std::string& path, std::string& error);
    bool save(const std::string& path, std::string& error) const;

    // The corners of a walkable path from `from` to `to` on the ground plane (x, z), both ends
    // included, at most maxCorners; the ends are first moved to the nearest floor. False when
    // no path exists (corners then empty).
    bool findPath(glm::vec2 from, glm::vec2 to, std::vector<glm::vec2>& corners, int maxCorners = 64) const;
    // The nearest point of the floor to p, within searchRadius; false when there is none.
    bool nearestFloor(glm::vec2 p, glm::vec2& onFloor, float searchRadius = 2) const;
    // The mesh's outer edges (where the floor meets a wall or column) as segments a..b, the
    // floor on the side where cross(b - a, p - a) > 0, for the crowd to keep clear of.
    std::vector<std::pair<glm::vec2, glm::vec2>> boundaryEdges() const;
    int polygonCount() const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    // Wraps a Detour tile after checking that its counts fit its size.
    static std::shared_ptr<NavMesh> fromTile(std::vector<unsigned char> tile, std::string& error);
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv::crowd
