// The asset loaders and the cache. A data asset (a record class without a loader of its own)
// goes through the data-asset reader; everything else through its registered loader.
#include "engine/assets/asset_registry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/assets/data_root.h"

namespace qv::assets {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, AnyAssetLoader> loaders;
    std::unordered_map<std::type_index, AnyStandIn> standIns;
    // The class is part of the key because the pointers are untyped: a caller may cast an entry
    // only to the class it was stored under. One path loaded as two classes makes two entries.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

Registry& registry() {
    static Registry r;
    return r;
}

// The loads under way on this thread, to catch data assets that include one another.
thread_local std::vector<std::pair<std::type_index, std::string>> loading;

std::string className(std::type_index cls) {
    std::string n = TypeRegistry::instance().nameOf(cls);
    return n.empty() ? std::string("an unregistered class (") + cls.name() + ")" : n;
}

const RecordInfo* dataAssetRecord(std::type_index cls) {
    // Components read as records too, but a component is never a data asset.
    if (TypeRegistry::instance().type(cls)) return nullptr;
    return TypeRegistry::instance().record(cls);
}

}  // namespace

void addAssetLoader(std::type_index cls, AnyAssetLoader loader) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.loaders[cls] = std::move(loader);
    // Assets already handed out live on through their holders' pointers; only the cache lets go of
    // them.
    for (auto it = r.cache.begin(); it != r.cache.end();)
        it = it->first.first == cls ? r.cache.erase(it) : std::next(it);
}

bool canLoadAsset(std::type_index cls) {
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (r.loaders.count(cls)) return true;
    }
    return dataAssetRecord(cls) != nullptr;
}

std::shared_ptr<void> loadAsset(std::type_index cls, const std::string& path, std::string& error) {
    std::string why;
    if (!isSafeDataPath(path, why)) {
        error = "the asset path \"" + path + "\" is refused: " + why;
        return nullptr;
    }
    Registry& r = registry();
    const auto key = std::make_pair(cls, path);
    // A copy, so that it can run after the lock is released. The mutex is not recursive: a loader
    // that loads another asset under it would lock it twice on one thread.
    AnyAssetLoader loader;
    {
        std::lock_guard lock(r.mutex);
        if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
        if (auto it = r.loaders.find(cls); it != r.loaders.end()) loader = it->second;
    }
    const RecordInfo* record = loader ? nullptr : dataAssetRecord(cls);
    if (!loader && !record) {
        error = "no asset loader is registered for " + className(cls);
        return nullptr;
    }
    // An asset still loading is not in the cache yet, so a cycle shows only here. If A names B and
    // B names A, the second request for A finds it in the list and reports "A -> B -> A".
    if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
        std::string chain;
        for (const auto& [c, p] : loading) chain += p + " -> ";
        error = "data assets include one another in a cycle: " + chain + path;
        return nullptr;
    }
    loading.push_back(key);
    std::shared_ptr<void> asset;
    try {
        asset = loader ? loader(path, error) : readDataAsset(*record, path, error);
    } catch (...) {
        // The entry must go on this way out too, or the next load of this asset on the thread
        // would be taken for a cycle.
        loading.pop_back();
        throw;
    }
    loading.pop_back();
    if (!asset) {
        if (error.empty()) error = "the " + className(cls) + " loader returned nothing for \"" + path + "\"";
        return nullptr;
    }
    std::lock_guard lock(r.mutex);
    // Another thread may have loaded the same asset meanwhile: everyone shares the first one.
    return r.cache.emplace(key, std::move(asset)).first->second;
}

void addAssetStandIn(std::type_index cls, AnyStandIn make) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.standIns[cls] = std::move(make);
}

std::shared_ptr<void> standInFor(std::type_index cls, const std::string& path, const std::string& error) {
    Registry& r = registry();
    AnyStandIn make;
    {
        std::lock_guard lock(r.mutex);
        if (auto it = r.standIns.find(cls); it != r.standIns.end()) make = it->second;
    }
    if (!make) return nullptr;
    std::shared_ptr<void> standIn = make();
    if (!standIn) return nullptr;
    log::error(error + " (the scene goes on with an empty " + className(cls) + " in its place)");
    std::lock_guard lock(r.mutex);
    return r.cache.emplace(std::make_pair(cls, path), std::move(standIn)).first->second;
}

void clearAssetCache() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.cache.clear();
}

}  // namespace qv::assets

namespace qv {

void Resources::logFailure(std::type_index cls, const std::string& path, const std::string& error) {
    log::error("Resources.Load: '" + path + "' (" + assets::className(cls) + ") could not be loaded: " + error);
}

}  // namespace qv
