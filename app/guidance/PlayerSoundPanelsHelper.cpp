// PlayerSoundPanelsHelper: bringing rows back.
#include "app/guidance/PlayerSoundPanelsHelper.h"

namespace qv::app {

void PlayerSoundPanelsHelper::ActiveAllElements() {
    for (const auto& row : allElments)
        if (row) row->SetActive(true);
}

void PlayerSoundPanelsHelper::ActiveUserAllElements() {
    for (const auto& row : allUserElments)
        if (row) row->SetActive(true);
}

// A negative count is taken as 0, since its cast to size_t would ask for a huge list. All earlier
// references are dropped, but the row objects themselves are not touched.
void PlayerSoundPanelsHelper::SetArrayUser(int count) {
    allUserElments.assign(static_cast<std::size_t>(count < 0 ? 0 : count), Ref<GameObject>());
}

}  // namespace qv::app
