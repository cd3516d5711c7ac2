// The app tests' fixture: a fresh world with every type registered (UI, scenario, app) and an
// empty preference store in memory, plus small helpers to build managers in code and to run
// frames of simulated time. Shared by every subsystem's tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/register_types.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "engine/scenario/load_scene_on_start.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/register_types.h"

namespace qv::apptest {

inline constexpr float kDt = 1.0f / 60.0f;

inline void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    ui::registerTypes();
    scenario::registerTypes();
    app::registerTypes();
}

class AppWorldTest : public ::testing::Test {
protected:
    AppWorldTest() {
        log::setEchoToStderr(false);
        registerAllTypes();
        prefs::global().openInMemory();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.frame(kDt);
    }
    void runFor(double seconds) { frames(static_cast<int>(std::ceil(seconds / kDt))); }

    // An object that is still inactive, so that components and slots can be set up before any
    // creation hook runs.
    GameObject* inactive(const std::string& name, GameObject* parent = nullptr) {
        return world.createObject(name, parent ? &parent->transform() : nullptr, false);
    }

    // A new active object carrying one component of type T.
    template <class T>
    T* spawn(const std::string& name) {
        GameObject* o = inactive(name);
        T* t = o->AddComponent<T>();
        o->SetActive(true);
        return t;
    }

    World world;
};

}  // namespace qv::apptest
