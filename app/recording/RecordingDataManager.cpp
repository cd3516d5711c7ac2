// RecordingDataManager: the counter and the deletion marks in the store.
#include "app/recording/RecordingDataManager.h"

#include "app/common/GameConstant.h"
#include "app/recording/RecordingFiles.h"
#include "app/state/SaveManager.h"
#include "engine/core/log.h"
#include "engine/files/file_ops.h"

namespace qv::app {
namespace {

// Keeps the recordings' counter and deletion marks as integers in the SaveManager's store, which
// is looked up at each use and reported when absent. A deletion mark goes to the store at once,
// whereas a new count stays in memory until SaveData is called.
SaveManager* store() {
    SaveManager* s = SaveManager::instance.get();
    if (!s) log::error("RecordingDataManager: there is no SaveManager; the catalogue cannot be read or kept");
    return s;
}

}  // namespace

void RecordingDataManager::LoadData() {
    activeVedio.clear();
    if (SaveManager* s = store()) count = s->GetIntData(GameConstant::KeyCuontVedios, 0);
}

void RecordingDataManager::SaveData() {
    SaveManager* s = store();
    if (!s) return;
    s->SaveIntData(GameConstant::KeyCuontVedios, count);
    for (std::size_t i = 0; i < activeVedio.size(); ++i)
        s->SaveIntData(GameConstant::KeyActiveVedios + std::to_string(i), activeVedio[i]);
}

bool RecordingDataManager::GetActiveEleemnt(int n) {
    SaveManager* s = store();
    // A number never marked reads as the default 0 and so is listed; SetActiveEleemnt writes 1.
    // Without a store nothing is listed.
    return s && s->GetIntData(GameConstant::ActiveUserRecored + std::to_string(n), 0) == 0;
}

void RecordingDataManager::SetActiveEleemnt(int n) {
    if (SaveManager* s = store()) s->SaveIntData(GameConstant::ActiveUserRecored + std::to_string(n), 1);
}

int RecordingDataManager::NextFreeNumber(const std::string& prefix) const {
    // Reserves nothing: the caller sets count to n + 1 and calls SaveData. With count 3 and files
    // 3 and 4 present, the result is 5.
    int n = count;
    while (files::pathExists(recordingPath(prefix + std::to_string(n) + ".wav"))) ++n;
    return n;
}

}  // namespace qv::app
