// The navigation mesh's file and its queries through Detour. The file is a short header (a
// magic word, the size and a checksum of what follows) and the Detour tile as built; a tile's
// counts are checked against its size before Detour reads it, so a damaged file is refused with
// a message instead of being read past its end.
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/crowd/nav_mesh_impl.h"

namespace qv::crowd {

namespace {

constexpr char kMagic[8] = {'Q', 'V', 'N', 'A', 'V', 'M', 'S', '1'};
constexpr std::size_t kFileHeader = sizeof(kMagic) + 2 * sizeof(uint64_t);
// Paths in the Haram cross a few hundred polygons at most.
constexpr int kMaxPathPolygons = 1024;
constexpr int kQueryNodes = 4096;

uint64_t checksum(const unsigned char* p, std::size_t n) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The bytes a tile with these counts takes, laid out as Detour lays it out.
std::size_t tileSize(const dtMeshHeader& h) {
    return std::size_t(dtAlign4(sizeof(dtMeshHeader))) + dtAlign4(int(sizeof(float)) * 3 * h.vertCount) +
           dtAlign4(int(sizeof(dtPoly)) * h.polyCount) + dtAlign4(int(sizeof(dtLink)) * h.maxLinkCount) +
           dtAlign4(int(sizeof(dtPolyDetail)) * h.detailMeshCount) +
           dtAlign4(int(sizeof(float)) * 3 * h.detailVertCount) + dtAlign4(4 * h.detailTriCount) +
           dtAlign4(int(sizeof(dtBVNode)) * h.bvNodeCount) +
           dtAlign4(int(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
}

bool countsFit(const std::vector<unsigned char>& tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    constexpr int kMax = 1 << 24;
    for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                  h.bvNodeCount, h.offMeshConCount})
        if (n < 0 || n > kMax) return false;
    return h.magic == DT_NAVMESH_MAGIC && h.version == DT_NAVMESH_VERSION && tileSize(h) == tile.size();
}

void toDetour(glm::vec2 p, float out[3]) {
    out[0] = p.x, out[1] = 0, out[2] = p.y;
}

}  // namespace

// Keeps the piece of floor that holds `seed` and takes the others out of the queries: floor
// shut inside a closed block (the Kaaba's inside, a hollow pier) or outside the outer walls is
// found by the voxels too, and nobody should be sent to stand there. The flags are part of the
// tile, so the file keeps the choice.
bool keepPiece(dtNavMesh& mesh, const dtNavMeshQuery& query, const dtQueryFilter& filter, glm::vec2 seed) {
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(mesh).getTile(0);
    float centre[3], half[3] = {2, 3, 2}, nearest[3];
    toDetour(seed, centre);
    dtPolyRef start = 0;
    query.findNearestPoly(centre, half, &filter, &start, nearest);
    if (!tile || !tile->header || !start) return false;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    const int n = tile->header->polyCount;
    std::vector<char> kept(std::size_t(n), 0);
    std::vector<int> todo{int(start - base)};
    kept[std::size_t(todo[0])] = 1;
    while (!todo.empty()) {
        const dtPoly& poly = tile->polys[todo.back()];
        todo.pop_back();
        for (int j = 0; j < poly.vertCount; ++j) {
            const unsigned short nei = poly.neis[j];
            if (nei == 0 || (nei & DT_EXT_LINK) || kept[nei - 1u]) continue;
            kept[nei - 1u] = 1;
            todo.push_back(nei - 1);
        }
    }
    for (int i = 0; i < n; ++i)
        if (!kept[std::size_t(i)]) mesh.setPolyFlags(base | dtPolyRef(i), 0);
    return true;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::fromTile(std::vector<unsigned char> tile, std::string& error) {
    if (!countsFit(tile)) return error = "it is not a navigation mesh of this version, or it is cut short", nullptr;
    auto impl = std::make_unique<Impl>();
    impl->tile = std::move(tile);
    impl->mesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    if (!impl->mesh || !impl->query) return error = "out of memory for the navigation mesh", nullptr;
    // Detour keeps pointers into the bytes; they stay owned here (no DT_TILE_FREE_DATA).
    if (dtStatusFailed(impl->mesh->init(impl->tile.data(), int(impl->tile.size()), 0)))
        return error = "Detour refused the navigation mesh", nullptr;
    if (dtStatusFailed(impl->query->init(impl->mesh, kQueryNodes)))
        return error = "out of memory for the navigation mesh's queries", nullptr;
    impl->filter.setIncludeFlags(kWalkFlag);
    impl->filter.setExcludeFlags(0);
    return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

std::shared_ptr<NavMesh> NavMesh::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = path + ": cannot be read", nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    uint64_t size = 0, sum = 0;
    if (bytes.size() >= kFileHeader) {
        std::memcpy(&size, bytes.data() + sizeof kMagic, sizeof size);
        std::memcpy(&sum, bytes.data() + sizeof kMagic + sizeof size, sizeof sum);
    }
    if (bytes.size() < kFileHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return error = path + ": not a navigation mesh file", nullptr;
    if (size != bytes.size() - kFileHeader || checksum(bytes.data() + kFileHeader, bytes.size() - kFileHeader) != sum)
        return error = path + ": the navigation mesh is damaged (its size or checksum does not match)", nullptr;
    std::vector<unsigned char> tile(bytes.begin() + kFileHeader, bytes.end());
    auto mesh = fromTile(std::move(tile), error);
    if (!mesh) error = path + ": " + error;
    return mesh;
}

bool NavMesh::save(const std::string& path, std::string& error) const {
    const std::vector<unsigned char>& t = impl_->tile;
    const uint64_t size = t.size(), sum = checksum(t.data(), t.size());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
    out.write(reinterpret_cast<const char*>(t.data()), std::streamsize(t.size()));
    out.close();
    if (!out) return error = path + ": cannot be written", false;
    return true;
}

bool NavMesh::nearestFloor(glm::vec2 p, glm::vec2& onFloor, float searchRadius) const {
    float centre[3], half[3] = {searchRadius, 3, searchRadius}, nearest[3];
    toDetour(p, centre);
    dtPolyRef ref = 0;
    if (dtStatusFailed(impl_->query->findNearestPoly(centre, half, &impl_->filter, &ref, nearest)) || !ref)
        return false;
    onFloor = {nearest[0], nearest[2]};
    return true;
}

bool NavMesh::findPath(glm::vec2 from, glm::vec2 to, std::vector<glm::vec2>& corners, int maxCorners) const {
    corners.clear();
    dtNavMeshQuery& q = *impl_->query;
    float a[3], b[3], half[3] = {2, 3, 2}, startPos[3], endPos[3];
    toDetour(from, a);
    toDetour(to, b);
    dtPolyRef start = 0, end = 0;
    q.findNearestPoly(a, half, &impl_->filter, &start, startPos);
    q.findNearestPoly(b, half, &impl_->filter, &end, endPos);
    if (!start || !end || maxCorners < 2) return false;
    dtPolyRef polys[kMaxPathPolygons];
    int count = 0;
    if (dtStatusFailed(q.findPath(start, end, startPos, endPos, &impl_->filter, polys, &count, kMaxPathPolygons)) ||
        count == 0 || polys[count - 1] != end)
        return false;
    std::vector<float>& straight = impl_->straight;
    if (straight.size() < std::size_t(maxCorners) * 3) straight.resize(std::size_t(maxCorners) * 3);
    int n = 0;
    if (dtStatusFailed(
            q.findStraightPath(startPos, endPos, polys, count, straight.data(), nullptr, nullptr, &n, maxCorners)))
        return false;
    for (int i = 0; i < n; ++i) corners.emplace_back(straight[std::size_t(i) * 3], straight[std::size_t(i) * 3 + 2]);
    return n > 0;
}

std::vector<std::pair<glm::vec2, glm::vec2>> NavMesh::boundaryEdges() const {
    std::vector<std::pair<glm::vec2, glm::vec2>> edges;
    const dtNavMesh& mesh = *impl_->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (!(poly.flags & kWalkFlag)) continue;  // floor nobody is sent to
            for (int j = 0; j < poly.vertCount; ++j) {
                if (poly.neis[j] != 0) continue;  // shared with a neighbouring polygon
                const float* v0 = &tile->verts[poly.verts[j] * 3];
                const float* v1 = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                glm::vec2 a(v0[0], v0[2]), b(v1[0], v1[2]);
                // Turned so that the polygon (convex: its middle) is on the floor's side.
                glm::vec2 middle(0);
                for (int k = 0; k < poly.vertCount; ++k)
                    middle += glm::vec2(tile->verts[poly.verts[k] * 3], tile->verts[poly.verts[k] * 3 + 2]);
                middle /= float(poly.vertCount);
                if ((b.x - a.x) * (middle.y - a.y) - (b.y - a.y) * (middle.x - a.x) < 0) std::swap(a, b);
                edges.push_back({a, b});
            }
        }
    }
    return edges;
}

int NavMesh::polygonCount() const {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl_->mesh)->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

}  // namespace qv::crowd
