// Test components for the scenario tests, registered under their own names: a manager that
// publishes its instance, and a probe with one field of every kind and a few operations. The
// fixture makes a world with one scene built in code and a harness on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/quit.h"
#include "engine/input/input.h"
#include "engine/prefs/store.h"
#include "engine/scenario/harness.h"
#include "engine/scenario/instances.h"
#include "engine/scenario/load_scene_on_start.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register_types.h"

namespace qv::test {

enum class ProbeMode { Idle, Walking, Praying };

struct ProbeStats {
    int hits = 0;
    std::string tag;
};

class Probe : public Component {
public:
    int count = 0;
    float speed = 1.5f;
    bool ready = false;
    std::string label = "probe";
    ProbeMode mode = ProbeMode::Idle;
    Ref<GameObject> target;
    Ref<Probe> partner;
    std::vector<int> numbers{10, 20, 30};
    std::vector<Ref<Probe>> probes;
    ProbeStats stats;
    int updates = 0;

    void onUpdate() override { ++updates; }
    void Add(int n) { count += n; }
    void Rename(std::string s) { label = std::move(s); }
    void SetMode(ProbeMode m) { mode = m; }
    void Aim(Ref<GameObject> t) { target = t; }
    // Two operations of one name: the call picks by its arguments.
    void Move(float s) { speed = s; }
    void Move(float s, bool r) { speed = s, ready = r; }
    void Shout() { log::info("probe " + label + " shouts"); }
    void Quit() { requestQuit(); }
};

class ProbeManager : public Component {
public:
    static inline Ref<ProbeManager> instance;
    int level = 1;
    void onCreate() override { instance = this; }
    void OpenScene(std::string name) { World::current().scenes().LoadScene(name); }
};

inline void registerProbeTypes() {
    registerEnum<ProbeMode>("ProbeMode", {{"Idle", 0}, {"Walking", 1}, {"Praying", 2}});
    registerRecord<ProbeStats>("ProbeStats").field("hits", &ProbeStats::hits).field("tag", &ProbeStats::tag);
    registerType<Probe>("Probe")
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("ready", &Probe::ready)
        .field("label", &Probe::label)
        .field("mode", &Probe::mode)
        .field("target", &Probe::target)
        .field("partner", &Probe::partner)
        .field("numbers", &Probe::numbers)
        .field("probes", &Probe::probes)
        .field("stats", &Probe::stats)
        .readOnly<int>("updates", [](const Probe& p) { return p.updates; })
        .method("Add", &Probe::Add)
        .method("Rename", &Probe::Rename)
        .method("SetMode", &Probe::SetMode)
        .method("Aim", &Probe::Aim)
        .method("Move", static_cast<void (Probe::*)(float)>(&Probe::Move))
        .method("Move", static_cast<void (Probe::*)(float, bool)>(&Probe::Move))
        .method("Shout", &Probe::Shout)
        .method("Quit", &Probe::Quit);
    registerType<ProbeManager>("ProbeManager")
        .field("level", &ProbeManager::level)
        .method("OpenScene", &ProbeManager::OpenScene);
    scenario::publishInstance<ProbeManager>("ProbeManager", &ProbeManager::instance);
}

// Reads a harness result as a test assertion, with its message on failure.
inline ::testing::AssertionResult passed(const scenario::Result& r) {
    if (r) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.message;
}

// The probe scene:
//   /Stage (ProbeManager, a canvas)
//     /Stage/Walker (Probe "walker", numbers, partner -> Sitter, probes [Walker, Sitter])
//     /Stage/Sitter (Probe "sitter"), inactive
//     /Stage/Panel  (Button, left of the middle)      /Stage/Panel/Child
//     /Stage/Gate   (Button, right of the middle, not interactable)
//   "Other" scene: /Elsewhere
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEchoToStderr(false);
        ui::registerTypes();
        scenario::registerTypes();
        registerProbeTypes();
        clearQuitRequest();
        Input::reset();
        prefs::global().openInMemory();
        world = std::make_unique<World>();
        world->scenes().addScene("start", 0, [this](Scene& into, std::string&) { return buildStage(into); });
        world->scenes().addScene("Other", 1, [](Scene& into, std::string&) {
            into.addRoot(std::make_unique<GameObject>("Elsewhere"));
            return true;
        });
        ASSERT_TRUE(world->scenes().LoadScene("start"));
        walker = world->findByPath("/Stage/Walker")->GetComponent<Probe>();
        sitter = world->findByPath("/Stage/Sitter")->GetComponent<Probe>();
        h = std::make_unique<scenario::Harness>(*world);
    }
    void TearDown() override {
        h.reset();
        world.reset();
        clearQuitRequest();
        log::setEchoToStderr(true);
    }

    bool buildStage(Scene& into) {
        auto stage = std::make_unique<GameObject>("Stage");
        stage->AddComponent<ProbeManager>();
        stage->AddComponent<ui::Canvas>();
        auto* w = new GameObject("Walker");
        auto* s = new GameObject("Sitter");
        auto* panel = new GameObject("Panel");
        auto* gate = new GameObject("Gate");
        GameObject* root = into.addRoot(std::move(stage));
        for (GameObject* o : {w, s, panel, gate}) {
            into.addRoot(std::unique_ptr<GameObject>(o));
            o->transform().SetParent(&root->transform(), false);
        }
        auto* child = into.addRoot(std::make_unique<GameObject>("Child"));
        child->transform().SetParent(&panel->transform(), false);
        Probe* pw = w->AddComponent<Probe>();
        Probe* ps = s->AddComponent<Probe>();
        pw->label = "walker";
        ps->label = "sitter";
        pw->partner = ps;
        pw->probes = {pw, ps};
        s->SetActive(false);
        // Side by side on the screen, so that a tap on one never lands on the other.
        for (auto [o, x] : {std::pair{panel, -400.0f}, std::pair{gate, 400.0f}}) {
            auto* rt = o->AddComponent<ui::RectTransform>();
            rt->anchoredPosition = {x, 0};
            rt->sizeDelta = {400, 140};
        }
        panel->AddComponent<ui::Button>();
        gate->AddComponent<ui::Button>()->interactable = false;
        return true;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<scenario::Harness> h;
    Probe* walker = nullptr;
    Probe* sitter = nullptr;
};

}  // namespace qv::test
