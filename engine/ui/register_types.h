// Registers the UI toolkit's components, records, enumerations and asset classes with the
// type registry, under the names scene data and scenarios use. Call once at start-up.
#pragma once

namespace qv::ui {

void registerTypes();

}  // namespace qv::ui
