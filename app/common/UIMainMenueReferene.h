// The main scene's registry of panels: the menu, the language and character choice, settings,
// profile and its sub-panels, and the two message boxes, all set in the scene data. It also
// answers whether anything covers the bare main menu, which decides what the back key does.
// A scene-local manager of "MainScne".
#pragma once

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class UIMainMenueReferene : public SceneLocalManager<UIMainMenueReferene> {
public:
    Ref<GameObject> LanguagePanel;
    Ref<GameObject> SelectCharacterPanel;
    Ref<GameObject> MainMenuePanel;
    Ref<GameObject> SettingPanel;
    Ref<GameObject> ProfilePanel;
    Ref<GameObject> MessageExitPanel;
    Ref<GameObject> MessageResetPanel;
    Ref<GameObject> GuideLanguagePanel;
    Ref<GameObject> ArabicUserVoice;
    Ref<GameObject> GuideUserPanel;
    Ref<GameObject> JournyRecoredPanel;

    // Any of the language, character, settings, profile or recording panels is showing.
    bool ActivePanels() const;
    // Any of the panels opened from within the profile is showing.
    bool ActiveProfilePanels() const;
};

}  // namespace qv::app
