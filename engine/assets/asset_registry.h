// Assets by path: the loaders per asset class, the cache, and Resources::Load.
//
// A field declared std::shared_ptr<T> takes a path in scene data; the scene loader loads it
// here when the scene's objects are made (main thread), through the loader registered for T:
//
//   registerClassName<AudioClip>("AudioClip");
//   registerAssetLoader<AudioClip>([](const std::string& path, std::string& error) { ... });
//
// A class registered as a record (registerRecord<T>) and given no loader of its own is a data
// asset: the path "LanguageDatabase" reads data/assets/LanguageDatabase.json, checked field by
// field as scene data is. Loaded assets are cached by class and path for the rest of the run
// (or until clearAssetCache); failed loads are not cached, so a fixed file loads next time.
//
// A class may name a stand-in (registerAssetStandIn<T>): when scene data names an asset of
// that class that cannot be loaded, the scene loads all the same with the stand-in in the
// asset's place, after one error line. The stand-in is cached under the path, so the other
// places that name the file share it and the file is told once. Classes without one keep
// the scene from loading, as a broken scene file does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/log.h"
#include "engine/core/reflect/type_registry.h"

namespace qv {

namespace assets {

using AnyAssetLoader = std::function<std::shared_ptr<void>(const std::string& path, std::string& error)>;

// Registering again replaces the earlier loader (and drops the class's cached assets).
void addAssetLoader(std::type_index cls, AnyAssetLoader loader);
// True when assets of `cls` can be loaded: a loader is registered or the class is a record.
bool canLoadAsset(std::type_index cls);
// The cached asset, or a fresh load. Null with `error` set when the path is refused, no loader
// exists, the loader fails, or data assets include one another in a cycle. Any thread; loaders
// run outside the cache's lock, so one loader may load other assets.
std::shared_ptr<void> loadAsset(std::type_index cls, const std::string& path, std::string& error);
void clearAssetCache();

using AnyStandIn = std::function<std::shared_ptr<void>()>;
void addAssetStandIn(std::type_index cls, AnyStandIn make);
// After a failed load of `path`: null when `cls` has no stand-in; otherwise the error line is
// logged and the stand-in, now cached under the path, is returned.
std::shared_ptr<void> standInFor(std::type_index cls, const std::string& path, const std::string& error);

}  // namespace assets

template <class T>
void registerAssetLoader(std::function<std::shared_ptr<T>(const std::string& path, std::string& error)> loader) {
    assets::addAssetLoader(typeid(T), [loader = std::move(loader)](const std::string& path, std::string& error) {
        return std::static_pointer_cast<void>(loader(path, error));
    });
}

template <class T>
void registerAssetStandIn(std::function<std::shared_ptr<T>()> make) {
    assets::addAssetStandIn(typeid(T), [make = std::move(make)] { return std::static_pointer_cast<void>(make()); });
}

class Resources {
public:
    // The asset of class T at `path` ("LanguageDatabase" -> data/assets/LanguageDatabase.json
    // for a record), or null after an error line saying why.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        std::string error;
        std::shared_ptr<void> p = assets::loadAsset(typeid(T), path, error);
        if (!p) {
            logFailure(typeid(T), path, error);
            return nullptr;
        }
        return std::static_pointer_cast<T>(p);
    }

private:
    static void logFailure(std::type_index cls, const std::string& path, const std::string& error);
};

}  // namespace qv
