// UIMainMenueReferene: the two "is something open" questions. An empty slot counts as closed.
#include "app/common/UIMainMenueReferene.h"

#include <initializer_list>

namespace qv::app {
namespace {

bool anyShowing(std::initializer_list<const Ref<GameObject>*> panels) {
    for (const Ref<GameObject>* p : panels)
        if (*p && (*p)->activeInHierarchy()) return true;
    return false;
}

}  // namespace

bool UIMainMenueReferene::ActivePanels() const {
    return anyShowing({&LanguagePanel, &SelectCharacterPanel, &SettingPanel, &ProfilePanel, &ArabicUserVoice,
                       &GuideUserPanel, &JournyRecoredPanel});
}

bool UIMainMenueReferene::ActiveProfilePanels() const {
    return anyShowing({&SelectCharacterPanel, &ArabicUserVoice, &GuideUserPanel, &JournyRecoredPanel});
}

}  // namespace qv::app
