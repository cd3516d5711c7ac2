// Building the navigation mesh with Recast: the triangles are voxelised, the floor that a walker
// can stand on is kept (shrunk by the walker's radius from walls and columns), cut into convex
// polygons and packed as one Detour tile. Only the ground storey is voxelised: the roofs of the
// arcades would otherwise become floors of their own.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

#include "engine/crowd/nav_mesh_impl.h"

namespace qv::crowd {

// The other's indices count from its own first vertex, so each is shifted by the number of
// vertices already here: with 8 vertices present, its index 2 becomes 10. The base must be read
// before the vertices are appended.
void NavGeometry::add(const NavGeometry& other) {
    const auto base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

// The bits of k choose the corner: bit 0 the x side, bit 1 the y side, bit 2 the z side, so k = 6
// is (-x, +y, +z). kFaces relies on this numbering. The turn is about the vertical axis only, and
// centre is the box's middle, so a box rests on y = 0 when centre.y equals halfSize.y.
void NavGeometry::addBox(glm::vec3 centre, glm::vec3 halfSize, float angle) {
    const auto base = uint32_t(vertices.size());
    const float c = std::cos(angle), s = std::sin(angle);
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 l((k & 1) ? halfSize.x : -halfSize.x, (k & 2) ? halfSize.y : -halfSize.y,
                          (k & 4) ? halfSize.z : -halfSize.z);
        vertices.push_back(centre + glm::vec3(c * l.x - s * l.z, l.y, s * l.x + c * l.z));
    }
    // Faces wound so that (b - a) x (c - a) points out of the box, as Recast reads a floor.
    static const uint32_t kFaces[12][3] = {{2, 6, 3}, {3, 6, 7}, {0, 1, 4}, {1, 5, 4}, {0, 2, 1}, {1, 2, 3},
                                           {4, 5, 6}, {5, 7, 6}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : kFaces)
        for (uint32_t i : f) indices.push_back(base + i);
}

void NavGeometry::addObstacle(const Obstacle& o, float height) {
    const float h = height / 2;
    switch (o.shape) {
        case Obstacle::Shape::Box:
            addBox({o.a.x, h, o.a.y}, {o.b.x, h, o.b.y}, o.angle);
            break;
        case Obstacle::Shape::Capsule: {
            const glm::vec2 mid = (o.a + o.b) / 2.0f, d = o.b - o.a;
            const float len = glm::length(d);
            if (len < 1e-4f) {
                // Too short to give a direction, so it is taken as a circle: two squares, one
                // turned by an eighth of a turn, which together cover it. Their corners reach
                // about 1.41 times the radius from the middle.
                for (float turn : {0.0f, 0.7853982f}) addBox({mid.x, h, mid.y}, {o.radius, h, o.radius}, turn);
            } else {
                // The radius is added at both ends to take in the round caps: from (0, 0) to (4,
                // 0) with radius 0.5 gives half sizes 2.5 and 0.5 about (2, 0).
                addBox({mid.x, h, mid.y}, {len / 2 + o.radius, h, o.radius}, std::atan2(d.y, d.x));
            }
            break;
        }
        case Obstacle::Shape::Edge:
            break;
    }
}

namespace {

// Frees a Recast object with its own free function, so that every early return in build releases
// what the earlier stages made.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

}  // namespace

std::shared_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& s, std::string& error) {
    const int nv = int(geometry.vertices.size());
    const int nt = int(geometry.indices.size() / 3);
    if (nt == 0) return error = "the navigation mesh needs geometry to stand on; there is none", nullptr;
    // Recast follows these indices unchecked. Together with the test for no triangles, this also
    // ensures that vertices[0] exists when its address is taken below.
    for (uint32_t i : geometry.indices)
        if (i >= uint32_t(nv)) return error = "a triangle of the geometry names a vertex it does not have", nullptr;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Recast wants these in whole voxels. Height and radius round up and the climb rounds down, so
    // rounding never admits a tighter gap or a higher step: by default 1.8 / 0.2 gives 9, 0.3 /
    // 0.3 gives 1, and 0.35 / 0.2 = 1.75 gives 1, a step of 0.2 m.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells, so they change with cellSize: at 0.3 m, 64 cells are 5.76 square
    // metres and 400 are 36.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's polygons hold at most 6 vertices; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.bmin[0] = -s.extent, cfg.bmin[1] = -1, cfg.bmin[2] = -s.extent;
    // Headroom for a walker, and no more: what is higher does not stand in anyone's way.
    cfg.bmax[0] = s.extent, cfg.bmax[1] = s.agentHeight + 0.5f, cfg.bmax[2] = s.extent;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    const float* verts = &geometry.vertices[0].x;
    std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());
    // Zero means not walkable. The marking below only sets triangles that face up within the slope
    // limit; the rest are still voxelised, as solid that blocks the way.
    std::vector<unsigned char> areas(std::size_t(nt), 0);

    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return error = "the navigation mesh's voxel grid could not be made (out of memory?)", nullptr;
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return error = "the geometry could not be voxelised", nullptr;
    // This filter can make spans walkable, while the next two only take spans away, so it has to
    // come first or it could bring back floor they had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return error = "the walkable floor could not be gathered", nullptr;
    // The compact field now holds all that later stages read, so the voxels' memory is given back
    // early.
    solid.reset();
    // Shrinking comes before the regions are made, so that they never include the strip beside
    // walls; the regions in turn are grown from the distance field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return error = "the walkable floor could not be divided into regions", nullptr;

    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return error = "the floor's outlines could not be traced", nullptr;
    RecastPtr<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
        return error = "the floor could not be cut into polygons", nullptr;
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return error = "the floor's heights could not be sampled", nullptr;
    if (poly->npolys == 0) return error = "the geometry has no floor a walker can stand on", nullptr;
    // Detour's filter passes only polygons that share a flag with it, so without this no query
    // would find any floor.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike their namesakes in cfg, which count voxels.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return error = "the polygons could not be packed for path queries (too many for one tile?)", nullptr;
    // Detour allocated the bytes, so dtFree must release them; the mesh keeps this copy.
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    auto mesh = fromTile(std::move(tile), error);
    // The search for the seed needs a working mesh and query, so this follows fromTile. When
    // fromTile fails, its own error stands and null is returned.
    if (mesh && !keepPiece(*mesh->impl_->mesh, *mesh->impl_->query, mesh->impl_->filter, s.floorAt))
        return error = "there is no floor at the point that marks the walkers' floor", nullptr;
    return mesh;
}

}  // namespace qv::crowd
