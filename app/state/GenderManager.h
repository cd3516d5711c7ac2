// The chosen pilgrim character, 0 male and 1 female, which indexes every per-character array of
// the gameplay scene. A scene-local manager of the main and the gameplay scene that reads the
// store on creation, through SaveManager, which must be published before it.
#pragma once

#include "app/common/ManagerSingleton.h"

namespace qv::app {

class GenderManager : public SceneLocalManager<GenderManager> {
public:
    static constexpr int kCharacterCount = 2;

    int currentIndex = 0;

    void LoadSave();
    void SaveData();

protected:
    void onCreate() override;
};

}  // namespace qv::app
