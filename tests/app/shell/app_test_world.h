// The app tests' fixture: a fresh world with every type registered (UI, scenario, app), an
// empty preference store in memory and no crowd (as headless runs have), plus small helpers to
// build managers in code and to run frames of simulated time. Panels built in code are laid out before each frame as
// scene data lays them out, so that the harness's taps reach their controls as a user's would. Shared by every
// subsystem's tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/register_types.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "engine/scenario/load_scene_on_start.h"
#include "engine/scene/crowd/crowd_root.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "engine/ui/selectable.h"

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
        // As in a headless run: the Haram without its crowd, so that walks keep their pace.
        CrowdRoot::setRunSize(0);
    }

    void frames(int count) {
        layOutControls();
        for (int i = 0; i < count; ++i) world.frame(kDt);
    }

    // Scene data puts every control on a canvas, at a place of its own. Built in code, each root
    // that holds a control becomes a canvas, and each control without a rect transform gets the
    // next cell of a grid over the screen, so that no two controls overlap.
    void layOutControls() {
        constexpr int kColumns = 8, kRows = 12;
        const Vec2 cell{ui::kReferenceResolution.x / kColumns, ui::kReferenceResolution.y / kRows};
        world.visitAll([&](GameObject& o) {
            if (!o.GetComponent<ui::Selectable>() || o.GetComponent<ui::RectTransform>()) return true;
            GameObject* root = &o;
            while (root->parent()) root = root->parent();
            if (!root->GetComponent<ui::Canvas>()) root->AddComponent<ui::Canvas>();
            auto* rt = o.AddComponent<ui::RectTransform>();
            const int at = nextCell_++ % (kColumns * kRows);
            rt->anchorMin = rt->anchorMax = {0, 1};
            rt->anchoredPosition = {cell.x * (float(at % kColumns) + 0.5f), -cell.y * (float(at / kColumns) + 0.5f)};
            rt->sizeDelta = cell * 0.9f;
            return true;
        });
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

private:
    int nextCell_ = 0;
};

}  // namespace qv::apptest
