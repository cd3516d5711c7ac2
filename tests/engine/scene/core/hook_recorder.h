// A component that writes each hook it receives into a shared journal, for order tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::test {

// Hooks that a Recorder receives become "label:hook" entries in a Journal that several recorders
// can share, so joined() shows their interleaved order, as in "P:create P:enable". The journal is
// borrowed and must outlive them.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    std::string joined() const {
        std::string out;
        for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

class Recorder : public Component {
public:
    Journal* journal = nullptr;
    std::string label;
    std::function<void(Recorder&)> onCreateDo;
    bool recordFrames = true;

    void onCreate() override {
        log("create");
        // Runs after the entry is written, so an action that destroys the object still leaves
        // "create" ahead of "destroy".
        if (onCreateDo) onCreateDo(*this);
    }
    void onEnable() override { log("enable"); }
    void onStart() override { log("start"); }
    void onUpdate() override {
        if (recordFrames) log("update");
    }
    void onLateUpdate() override {
        if (recordFrames) log("late");
    }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }

private:
    void log(const char* hook) {
        if (journal) journal->add(label + ":" + hook);
    }
};

// Hooks that run inside AddComponent find no journal yet and go unrecorded; to catch them, add the
// recorder while the object is inactive.
inline Recorder* addRecorder(GameObject* o, Journal& j, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    r->journal = &j;
    r->label = label;
    return r;
}

}  // namespace qv::test
