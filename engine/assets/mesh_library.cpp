// The mesh caches. Failures are remembered as empty entries: a renderer asks every frame.
#include "engine/assets/mesh_library.h"

#include <array>
#include <map>
#include <mutex>

#include "engine/assets/data_root.h"
#include "engine/assets/obj_loader.h"
#include "engine/core/log.h"

namespace qv::assets {
namespace {

// Hands out shared read-only meshes from two separate caches: a fixed array indexed by shape, and
// a map keyed by the path string. A path missing from the map passes the path check, the extension
// check, the read and the parse in turn, and the outcome is stored, mesh or null. Each cache has
// its own mutex, and clearing empties the map alone.
struct LoadedMeshes {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Mesh>> byPath;  // null: failed before
};

LoadedMeshes& loaded() {
    static LoadedMeshes l;
    return l;
}

std::shared_ptr<const Mesh> read(const std::string& path, std::string& error) {
    std::string why;
    if (!isSafeDataPath(path, why)) {
        error = "the path is refused: " + why;
        return nullptr;
    }
    if (!hasExtension(path, ".obj")) {
        error = "only Wavefront OBJ files (.obj) can be loaded as meshes";
        return nullptr;
    }
    const std::string full = dataPath(path);
    std::string text;
    if (!readDataFile(full, kMaxMeshFileBytes, text, error)) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    if (!parseObj(text, *mesh, error)) {
        error = displayPath(full) + ": " + error;
        return nullptr;
    }
    mesh->name = path;
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> builtInMesh(PrimitiveType type) {
    // Made on first use; the shapes never change, so they are shared for the whole run.
    static std::array<std::shared_ptr<const Mesh>, 5> meshes;
    static std::mutex mutex;
    const auto i = static_cast<std::size_t>(type);
    // A negative enum value converts to a huge unsigned index, so this one test covers both ends
    // of the range.
    if (i >= meshes.size()) return nullptr;
    std::lock_guard lock(mutex);
    if (!meshes[i]) meshes[i] = std::make_shared<const Mesh>(buildPrimitive(type));
    return meshes[i];
}

std::shared_ptr<const Mesh> loadMesh(const std::string& path) {
    LoadedMeshes& l = loaded();
    {
        std::lock_guard lock(l.mutex);
        if (auto it = l.byPath.find(path); it != l.byPath.end()) return it->second;
    }
    std::string error;
    std::shared_ptr<const Mesh> mesh = read(path, error);
    if (!mesh) log::error("Mesh '" + path + "' could not be loaded: " + error);
    // The lock is not held while the file is read, so two threads can load the same path at once.
    // emplace keeps the entry that is already there, and both callers get that one.
    std::lock_guard lock(l.mutex);
    return l.byPath.emplace(path, std::move(mesh)).first->second;
}

void clearMeshCache() {
    LoadedMeshes& l = loaded();
    std::lock_guard lock(l.mutex);
    // Drops just the cache's own references: a mesh a caller still holds lives on.
    l.byPath.clear();
}

}  // namespace qv::assets
