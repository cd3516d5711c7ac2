// Gathering a scene's solid colliders: the scene file is read as plain JSON and each object's
// place composed down its parents (position, rotation in degrees applied Z, X, Y, scale), as the
// scene loader composes them; a mesh collider takes its own `meshPath`, or the shape its
// renderer draws.
#include "src/navmesh/scene_geometry.h"

#include <nlohmann/json.hpp>

#include "engine/assets/data_root.h"
#include "engine/assets/mesh_library.h"
#include "engine/core/math.h"

namespace qv::navmesh {

namespace {

// Turns a scene's JSON into triangles and has the crowd's navigation mesh built from them.
// sceneGeometry parses the file and calls addObject on each root; addObject composes the object's
// Place onto its parent's, adds its colliders to the shared SceneFloor and recurses into the
// children, and the first failure ends the walk. Place.apply scales a local point, then rotates
// it, then moves it. crowdMesh adds the crowd's own obstacles to what was gathered and passes it
// to NavMesh::build, with the walker's spot if one was found.
struct Place {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    Vec3 apply(Vec3 local) const { return position + rotation * (scale * local); }
};

// Takes all three numbers or none: a missing key, a value that is no array, or an array such as
// [1, 2] gives the whole fallback.
Vec3 vec3(const nlohmann::json& o, const char* key, Vec3 fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array() || it->size() != 3) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// The result points into the parsed document, so it is good only as long as that document lives.
// The first component of the type wins.
const nlohmann::json* component(const nlohmann::json& object, const std::string& type) {
    if (auto c = object.find("components"); c != object.end())
        for (const auto& comp : *c)
            if (comp.value("type", "") == type) return &comp;
    return nullptr;
}

// The empty object is static because a reference is returned. With it, callers can ask for values
// with defaults even when a component has no fields.
const nlohmann::json& fieldsOf(const nlohmann::json& comp) {
    static const nlohmann::json kNone = nlohmann::json::object();
    auto f = comp.find("fields");
    return f != comp.end() && f->is_object() ? *f : kNone;
}

// A mesh's indices count from its own first vertex, so they are shifted past the vertices already
// gathered: with 8 present, index 2 becomes 10. The base must be taken before the vertices are
// appended.
void addMesh(const assets::Mesh& mesh, const Place& at, crowd::NavGeometry& out) {
    const auto base = uint32_t(out.vertices.size());
    for (const auto& v : mesh.vertices) out.vertices.push_back(at.apply(v.position));
    for (uint32_t i : mesh.indices) out.indices.push_back(base + i);
}

// The mesh a MeshCollider stands for: its own file, else its renderer's file or shape.
std::shared_ptr<const assets::Mesh> colliderMesh(const nlohmann::json& object, const nlohmann::json& fields,
                                                 std::string& error) {
    std::string path = fields.value("meshPath", "");
    std::string shape;
    if (path.empty())
        if (const nlohmann::json* r = component(object, "MeshRenderer")) {
            path = fieldsOf(*r).value("meshPath", "");
            shape = fieldsOf(*r).value("mesh", "");
        }
    // A named file is final: if it does not load, the renderer's shape is not tried in its place.
    if (!path.empty()) {
        auto mesh = assets::loadMesh(path);
        if (!mesh) error = "the mesh '" + path + "' of " + object.value("name", "?") + " could not be loaded";
        return mesh;
    }
    for (auto type : {assets::PrimitiveType::Box, assets::PrimitiveType::Cylinder, assets::PrimitiveType::Sphere,
                      assets::PrimitiveType::Plane, assets::PrimitiveType::Capsule})
        if (shape == assets::primitiveName(type)) return assets::builtInMesh(type);
    error = object.value("name", "?") + " has a mesh collider but no mesh";
    return nullptr;
}

bool addObject(const nlohmann::json& object, const Place& parent, SceneFloor& floor, std::string& error) {
    crowd::NavGeometry& out = floor.geometry;
    // Returning here leaves out the whole subtree, children included. The result is true because
    // skipping an object is no failure.
    if (!object.value("active", true) || object.contains("template")) return true;
    Place at;
    at.position = parent.apply(vec3(object, "position", Vec3(0)));
    at.rotation = parent.rotation * quatFromEulerDegrees(vec3(object, "rotation", Vec3(0)));
    at.scale = parent.scale * vec3(object, "scale", Vec3(1));

    // The first walker met counts, going depth first in file order; its height is dropped.
    if (component(object, "CharacterController") && !floor.hasWalker) {
        floor.hasWalker = true;
        floor.walkerAt = {at.position.x, at.position.z};
    }
    if (const nlohmann::json* box = component(object, "BoxCollider");
        box && !fieldsOf(*box).value("isTrigger", false)) {
        const auto& f = fieldsOf(*box);
        const Vec3 centre = at.apply(vec3(f, "center", Vec3(0)));
        // Half the scaled size: 2 units at scale 3 give 3. A mirrored scale makes it negative,
        // hence the glm::abs below.
        const Vec3 half = at.scale * vec3(f, "size", Vec3(1)) * 0.5f;
        // Turned about +Y only: the solid boxes of a floor plan stand upright.
        const Vec3 right = at.rotation * kRight;
        out.addBox(centre, glm::abs(half), std::atan2(right.z, right.x));
    }
    if (const nlohmann::json* cap = component(object, "CapsuleCollider");
        cap && !fieldsOf(*cap).value("isTrigger", false)) {
        const auto& f = fieldsOf(*cap);
        const Vec3 centre = at.apply(vec3(f, "center", Vec3(0)));
        // The larger horizontal scale counts, so the post stays round: radius 0.5 under scale (2,
        // 1, 3) becomes 1.5.
        const float radius = f.value("radius", 0.5f) * std::max(std::abs(at.scale.x), std::abs(at.scale.z));
        const float half = f.value("height", 2.0f) * std::abs(at.scale.y) * 0.5f;
        // An octagonal post: the capsule's outline on the floor, near enough for walkers.
        for (float turn : {0.0f, 0.7853982f}) out.addBox(centre, Vec3(radius * 0.9239f, half, radius * 0.9239f), turn);
    }
    if (const nlohmann::json* mc = component(object, "MeshCollider")) {
        auto mesh = colliderMesh(object, fieldsOf(*mc), error);
        // A collider without its mesh fails the whole scene, so an obstacle cannot go missing
        // unnoticed.
        if (!mesh) return false;
        addMesh(*mesh, at, out);
    }
    if (auto c = object.find("children"); c != object.end())
        for (const auto& child : *c)
            if (!addObject(child, at, floor, error)) return false;
    return true;
}

}  // namespace

bool sceneGeometry(const std::string& scenePath, SceneFloor& out, std::string& error) {
    std::string text;
    const std::string full = assets::dataPath(scenePath);
    if (!assets::readDataFile(full, 64u << 20, text, error)) return false;
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value,
    // which the next test catches.
    const nlohmann::json scene = nlohmann::json::parse(text, nullptr, false);
    if (scene.is_discarded() || !scene.contains("objects") || !scene["objects"].is_array())
        return error = assets::displayPath(full) + ": not a scene file", false;
    for (const auto& object : scene["objects"])
        if (!addObject(object, Place{}, out, error)) return error = assets::displayPath(full) + ": " + error, false;
    return true;
}

std::shared_ptr<crowd::NavMesh> crowdMesh(const std::string& scenePath, std::string& error, std::size_t* trianglesIn) {
    SceneFloor floor;
    if (!sceneGeometry(scenePath, floor, error)) return nullptr;
    for (const crowd::Obstacle& o : crowd::HaramLayout{}.obstacles()) floor.geometry.addObstacle(o, 2);
    // Counted once the crowd's obstacles are in, so they are part of the figure, and before the
    // build, so it is set even if that fails. 36 indices make 12 triangles.
    if (trianglesIn) *trianglesIn = floor.geometry.indices.size() / 3;
    crowd::NavBuildSettings settings;
    // Without a walker the settings keep their own default for the floor.
    if (floor.hasWalker) settings.floorAt = floor.walkerAt;
    auto mesh = crowd::NavMesh::build(floor.geometry, settings, error);
    if (!mesh) error = scenePath + ": " + error;
    return mesh;
}

}  // namespace qv::navmesh
