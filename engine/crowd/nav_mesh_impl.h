// What NavMesh holds behind its header: the Detour mesh, its one query object and the tile's
// bytes as built or read (what save() writes). Private to the crowd service.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "engine/crowd/nav_mesh.h"

namespace qv::crowd {

// Every polygon is plain floor; the flag lets the query filter take them all.
inline constexpr unsigned short kWalkFlag = 1;

// Takes every piece of floor not joined to the one at `seed` out of the queries; false when no
// floor is near the seed.
bool keepPiece(dtNavMesh& mesh, const dtNavMeshQuery& query, const dtQueryFilter& filter, glm::vec2 seed);

struct NavMesh::Impl {
    std::vector<unsigned char> tile;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // The straight path's corners, kept so that a query allocates nothing once warm.
    std::vector<float> straight;
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

}  // namespace qv::crowd
