// Showing and hiding the main scene's panels through its registry, UIMainMenueReferene, the way
// the profile, settings, character and language panels do. A missing registry or an empty slot
// is a fault of the scene: it is logged with the asking component's name, and that panel stays
// as it is while the caller carries on with the rest of its step.
#pragma once

#include "app/common/UIMainMenueReferene.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::app {

struct MainPanel {
    Ref<GameObject> UIMainMenueReferene::*slot;
    const char* name;
};

namespace main_panels {
inline constexpr MainPanel Language{&UIMainMenueReferene::LanguagePanel, "LanguagePanel"};
inline constexpr MainPanel SelectCharacter{&UIMainMenueReferene::SelectCharacterPanel, "SelectCharacterPanel"};
inline constexpr MainPanel MainMenue{&UIMainMenueReferene::MainMenuePanel, "MainMenuePanel"};
inline constexpr MainPanel Profile{&UIMainMenueReferene::ProfilePanel, "ProfilePanel"};
inline constexpr MainPanel GuideLanguage{&UIMainMenueReferene::GuideLanguagePanel, "GuideLanguagePanel"};
inline constexpr MainPanel ArabicUserVoice{&UIMainMenueReferene::ArabicUserVoice, "ArabicUserVoice"};
inline constexpr MainPanel GuideUser{&UIMainMenueReferene::GuideUserPanel, "GuideUserPanel"};
inline constexpr MainPanel JournyRecored{&UIMainMenueReferene::JournyRecoredPanel, "JournyRecoredPanel"};
}  // namespace main_panels

void setMainPanel(const MainPanel& panel, bool active, const Component& caller);

}  // namespace qv::app
