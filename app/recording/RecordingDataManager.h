// The recording catalogue: recordings are numbered 0, 1, 2, ... in the order they are saved, the
// next number is `count` (kept in the store), and a recording the user deleted keeps its number
// and its file and is only marked in the store. A number is listed while it is below `count`
// and not marked; the files themselves are not consulted for the list.
//
// A new number is never one whose file already lies in the data folder (a save that a crash
// interrupted before its number was stored, say): such a file is kept, not written over.
//
// A persistent manager; leans on SaveManager for the store and on the data folder.
#pragma once

#include <string>
#include <vector>

#include "app/common/ManagerSingleton.h"

namespace qv::app {

class RecordingDataManager : public PersistentManager<RecordingDataManager> {
public:
    int count = 0;
    std::vector<int> activeVedio;

    void LoadData();
    void SaveData();
    // Recording n is listed (not deleted).
    bool GetActiveEleemnt(int n);
    // Marks recording n as deleted.
    void SetActiveEleemnt(int n);

    // The number the next recording saved under `prefix` followed by the number and ".wav"
    // gets: `count`, or the first number above it whose file is not in the data folder yet.
    int NextFreeNumber(const std::string& prefix) const;

protected:
    void onCreate() override { SetInstance(); }
    void onStart() override { LoadData(); }
};

}  // namespace qv::app
