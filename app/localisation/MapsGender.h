// The rite map panels per pilgrim character and UI language, as the gameplay registry holds
// them: mapsUmrra[character].mapsLanguage[language].map. Plain records; leans on scene objects.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

struct MapsLanguage {
    Ref<GameObject> map;
};

struct MapsGender {
    std::vector<MapsLanguage> mapsLanguage;  // indexed by UI language
};

}  // namespace qv::app
