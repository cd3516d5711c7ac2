// Typed access to the preference store for the other subsystems, and the reset of the Umrah
// progress. A persistent manager created in the start scene. Leans on the engine's preference
// store; the keys are GameConstant's.
#pragma once

#include <string>

#include "app/common/ManagerSingleton.h"

namespace qv::app {

class SaveManager : public PersistentManager<SaveManager> {
public:
    void SaveIntData(const std::string& key, int value);
    int GetIntData(const std::string& key, int defaultValue);
    void SaveStrindData(const std::string& key, const std::string& value);
    std::string GetStrindData(const std::string& key, const std::string& defualvalue);

    // Forgets the progress (name, points, unlocked rites, stars, last map rite); keeps the launch
    // counter, the character, the settings, the recordings and "sealo".
    void ResetDataUmra();
};

}  // namespace qv::app
