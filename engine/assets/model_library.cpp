// The model cache. Failures are remembered as empty entries: a renderer may ask every frame.
#include "engine/assets/model_library.h"

#include <map>
#include <mutex>
#include <span>

#include "engine/assets/data_root.h"
#include "engine/assets/gltf_loader.h"
#include "engine/assets/mesh_library.h"
#include "engine/core/log.h"

namespace qv::assets {
namespace {

// Keeps one shared read-only model per path, null included, behind a single mutex. The cached
// route checks the path and extension before using the uncached reader, which reads the bytes and
// parses them into a model the caller supplies.
struct LoadedModels {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Model>> byPath;  // null: failed before
};

LoadedModels& loaded() {
    static LoadedModels l;
    return l;
}

}  // namespace

bool readModelFile(const std::string& fullPath, Model& out, std::string& error) {
    std::string bytes;
    if (!readDataFile(fullPath, kMaxMeshFileBytes, bytes, error)) return false;
    // Borrows the bytes without copying, so `bytes` must outlive the parse.
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!parseGlb(view, out, error)) {
        error = displayPath(fullPath) + ": " + error;
        return false;
    }
    return true;
}

std::shared_ptr<const Model> loadModel(const std::string& path) {
    LoadedModels& l = loaded();
    {
        std::lock_guard lock(l.mutex);
        if (auto it = l.byPath.find(path); it != l.byPath.end()) return it->second;
    }
    std::string error, why;
    std::shared_ptr<Model> model;
    if (!isSafeDataPath(path, why)) {
        error = "the path is refused: " + why;
    } else if (!hasExtension(path, ".glb")) {
        error = "only glTF binaries (.glb) can be loaded as models";
    } else {
        // Stays writable until it is filled and named, and becomes const on entering the cache. A
        // failed read resets it, so a half-filled model is never handed out.
        model = std::make_shared<Model>();
        if (readModelFile(dataPath(path), *model, error))
            model->name = path;
        else
            model.reset();
    }
    if (!model) log::error("Model '" + path + "' could not be loaded: " + error);
    std::lock_guard lock(l.mutex);
    // Another thread may have stored this path during the unlocked read; its entry then wins and
    // this copy is dropped.
    return l.byPath.emplace(path, std::move(model)).first->second;
}

void clearModelCache() {
    LoadedModels& l = loaded();
    std::lock_guard lock(l.mutex);
    l.byPath.clear();
}

}  // namespace qv::assets
