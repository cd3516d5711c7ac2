// GenderManager: the character number against the store key "CI".
#include "app/state/GenderManager.h"

#include <string>

#include "app/common/GameConstant.h"
#include "app/state/SaveManager.h"
#include "engine/core/log.h"

namespace qv::app {
namespace {

// With kCharacterCount at 2, 0 and 1 pass while -1 and 2 fail. Loading and saving share this test,
// so the accepted range is the same in both directions.
bool isCharacter(int index) {
    return index >= 0 && index < GenderManager::kCharacterCount;
}

}  // namespace

void GenderManager::onCreate() {
    SceneLocalManager::onCreate();
    LoadSave();
}

void GenderManager::LoadSave() {
    if (!SaveManager::instance) {
        log::error("GenderManager: no SaveManager has been created before it; the character stays " +
                   std::to_string(currentIndex));
        return;
    }
    // A missing key yields 0, which passes the check below, so a fresh install starts as the male
    // character without an error line.
    const int index = SaveManager::instance->GetIntData(GameConstant::CharacterIndexKey, 0);
    if (!isCharacter(index)) {
        // Anything else would index the per-character arrays out of range.
        log::error("GenderManager: stored character " + std::to_string(index) + " is not 0 or 1; using 0");
        // Only memory is corrected; the stored number stays until SaveData next writes.
        currentIndex = 0;
        return;
    }
    currentIndex = index;
}

void GenderManager::SaveData() {
    // currentIndex is public and can be set to anything, so it is checked again before it reaches
    // the store.
    if (!isCharacter(currentIndex)) {
        log::error("GenderManager: character " + std::to_string(currentIndex) + " is not 0 or 1; not saved");
        return;
    }
    if (!SaveManager::instance) {
        log::error("GenderManager: no SaveManager; the character is not saved");
        return;
    }
    SaveManager::instance->SaveIntData(GameConstant::CharacterIndexKey, currentIndex);
}

}  // namespace qv::app
