// The navigation mesh behind Recast and Detour.
#include "engine/crowd/nav_mesh.h"

namespace qv::crowd {

struct NavMesh::Impl {};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

void NavGeometry::add(const NavGeometry& other) {
    const auto base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

void NavGeometry::addBox(glm::vec3 centre, glm::vec3 halfSize, float angle) {}

std::shared_ptr<NavMesh> NavMesh::build(const NavGeometry&, const NavBuildSettings&, std::string& error) {
    error = "not built yet";
    return nullptr;
}
std::shared_ptr<NavMesh> NavMesh::load(const std::string& path, std::string& error) {
    error = path + ": not readable yet";
    return nullptr;
}
bool NavMesh::save(const std::string&, std::string& error) const { return error = "not yet", false; }
bool NavMesh::findPath(glm::vec2, glm::vec2, std::vector<glm::vec2>& corners, int) const {
    corners.clear();
    return false;
}
bool NavMesh::nearestFloor(glm::vec2, glm::vec2&, float) const { return false; }
std::vector<std::pair<glm::vec2, glm::vec2>> NavMesh::boundaryEdges() const { return {}; }
int NavMesh::polygonCount() const { return 0; }

}  // namespace qv::crowd
