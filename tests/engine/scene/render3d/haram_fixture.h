// The stand-in Haram of tests/fixtures/render3d, loaded from its scene file into a world of
// the test's own: a sun, the render settings, a floor, the Mataf, the Kaaba (with a shared
// material asset), two capsule pilgrims (one hidden), a model from an OBJ file, one from a
// broken file, and two cameras (the free one inactive, deeper). Shared by the draw-list tests
// and the GL tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/assets/mesh_library.h"
#include "engine/core/log.h"
#include "engine/scene/register_types.h"
#include "engine/scene/scene_file_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace qv::render::test {

class HaramScene {
public:
    HaramScene() {
        log::setEchoToStderr(false);
        registerSceneTypes();
        assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/render3d");
        assets::clearAssetCache();
        assets::clearMeshCache();
        addSceneFile(world.scenes(), "Haram", 0, "scenes/haram.json");
        loaded = world.scenes().LoadScene("Haram");
    }
    ~HaramScene() {
        assets::setDataRoot("");
        assets::clearAssetCache();
        assets::clearMeshCache();
    }

    GameObject& object(const std::string& path) {
        GameObject* o = world.findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = object(path).GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    World world;
    bool loaded = false;
};

}  // namespace qv::render::test
