// A scene file's layer table: `"layers": {"Kabba": 8, "Character": 9}` names the layers its
// objects (and the physics queries of its components) use, before any object is read, so that
// object nodes may give their layer by name. A name keeps its number for the run: a table that
// renames a layer or gives a name a second number stops the load with the place and the clash.
#pragma once

#include "engine/assets/data_source.h"

namespace qv::assets {

// Checks the table `layers` (the value of the key) and names its layers; throws DataError.
void readLayerTable(const SourceFile& file, const JsonValue& layers);

}  // namespace qv::assets
