// The layer table of a scene file, checked whole before any of it is named.
#include "engine/assets/scene_layers.h"

#include <map>

#include "engine/assets/layers.h"

namespace qv::assets {

// Checks every entry of the table against the registered layers and the earlier entries, and
// registers names only after the whole table has passed. A failed check throws, so a bad table
// leaves the registry as it was.
void readLayerTable(const SourceFile& file, const JsonValue& table) {
    expectKind(file, table, "$.layers", JsonKind::Object, "the scene's layer table (names and numbers)");
    std::map<std::int64_t, std::string> numbers;
    for (const JsonMember& m : table.members) {
        const std::string path = "$.layers." + m.key;
        if (m.key.empty()) failAtKey(file, m, path, "a layer needs a name");
        const JsonValue& v = m.value;
        if (!v.isNumber() || !v.integral || v.integer < 0 || v.integer >= layers::kCount)
            failAt(file, v, path,
                   "expected a layer number from 0 to " + std::to_string(layers::kCount - 1) + ", found " +
                       describeJson(v));
        const int number = static_cast<int>(v.integer);
        // A name that is registered already may appear again with the same number, so loading a
        // second scene with an equal table passes.
        if (const int had = layers::nameToLayer(m.key); had >= 0 && had != number)
            failAt(file, v, path, "\"" + m.key + "\" is layer " + std::to_string(had) + " already");
        if (const std::string named = layers::layerToName(number); !named.empty() && named != m.key)
            failAt(file, v, path, "layer " + std::to_string(number) + " is \"" + named + "\" already");
        // Nothing from this table is registered yet, so only this map sees {"A": 8, "B": 8}, where
        // B finds 8 taken by A.
        if (auto [it, fresh] = numbers.emplace(number, m.key); !fresh)
            failAt(file, v, path,
                   "layer " + std::to_string(number) + " is \"" + it->second + "\" in this table already");
    }
    for (const JsonMember& m : table.members) layers::registerLayer(m.key, static_cast<int>(m.value.integer));
}

}  // namespace qv::assets
