// The layer table, behind a lock so that the scene reader thread may look names up.
#include "engine/assets/layers.h"

#include <array>
#include <mutex>

#include "engine/core/log.h"

namespace qv::layers {
namespace {

// Keeps one process-wide list of names indexed by layer number, where an empty string marks a
// number without a name. Each function below holds the mutex for its whole pass over the names, so
// registerLayer's search for a clash and its write are one step to other threads.
struct Table {
    std::mutex mutex;
    std::array<std::string, kCount> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

// Built on the first call, which C++ makes thread-safe.
Table& table() {
    static Table t;
    return t;
}

}  // namespace

int nameToLayer(std::string_view name) {
    // Without this, "" would match the first unnamed slot, at first layer 3.
    if (name.empty()) return -1;
    Table& t = table();
    std::lock_guard lock(t.mutex);
    for (int i = 0; i < kCount; ++i)
        if (t.names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string layerToName(int layer) {
    if (layer < 0 || layer >= kCount) return "";
    Table& t = table();
    std::lock_guard lock(t.mutex);
    // The copy is made before the lock is released.
    return t.names[static_cast<std::size_t>(layer)];
}

bool registerLayer(const std::string& name, int layer) {
    if (layer < 0 || layer >= kCount) {
        log::error("Layer '" + name + "' cannot be registered: the number " + std::to_string(layer) +
                   " is outside 0.." + std::to_string(kCount - 1));
        return false;
    }
    if (name.empty()) {
        log::error("Layer " + std::to_string(layer) + " cannot be registered with an empty name");
        return false;
    }
    Table& t = table();
    std::lock_guard lock(t.mutex);
    for (int i = 0; i < kCount; ++i) {
        // Skipping the layer itself lets "Water" be registered as 4 again, while "Water" as 7
        // fails.
        if (i != layer && t.names[static_cast<std::size_t>(i)] == name) {
            log::error("Layer '" + name + "' cannot be registered as " + std::to_string(layer) +
                       ": it already names layer " + std::to_string(i));
            return false;
        }
    }
    t.names[static_cast<std::size_t>(layer)] = name;
    return true;
}

std::string describeLayers() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::string out;
    for (int i = 0; i < kCount; ++i) {
        const std::string& n = t.names[static_cast<std::size_t>(i)];
        // Unnamed numbers leave no gap: "Ignore Raycast (2), Water (4)".
        if (!n.empty()) out += (out.empty() ? "" : ", ") + n + " (" + std::to_string(i) + ")";
    }
    return out;
}

}  // namespace qv::layers
