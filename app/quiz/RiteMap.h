// The rite map as the quiz and its result reach it: the map panel of the chosen pilgrim in the
// user's language, and its refresh of stars and locks, which the map component itself does.
// Leans on the pilgrim and language managers and on the panel registry and the map by name.
#pragma once

#include <string>

namespace qv {
class GameObject;
}

namespace qv::app {

// Null after an error line naming `caller` when there is none.
GameObject* currentRiteMap(const std::string& caller);
// `operation` ("SetStars", "InitLocks") of the Map component on the current rite map.
void refreshRiteMap(const std::string& caller, const std::string& operation);

}  // namespace qv::app
