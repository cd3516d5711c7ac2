// Carries the chosen way of visiting the Haram (free play or the guided Umrah) from the main menu
// into the gameplay scene, and keeps it for the rest of the run. A persistent manager created in
// the start scene; the main menu writes it, the gameplay scene's set-up and rites read it.
#pragma once

#include <cstdint>

#include "app/common/ManagerSingleton.h"

namespace qv::app {

class PlayTypeManager : public PersistentManager<PlayTypeManager> {
public:
    enum class PlayType : std::int32_t { FreePlay = 0, Umraa = 1 };

    PlayType currentPlayType = PlayType::FreePlay;
};

using PlayType = PlayTypeManager::PlayType;

}  // namespace qv::app
