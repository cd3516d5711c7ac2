// The gameplay scene's registry of UI panels: every rite, quiz, recorder and map component
// reaches its panels through these slots, all set in the scene data. It also picks the current
// rite map panel, one per pilgrim character and UI language. A scene-local manager of "Makka";
// leans on GenderManager and SettingDataManeger for the map's indices.
#pragma once

#include <vector>

#include "app/common/ManagerSingleton.h"
#include "app/localisation/MapsGender.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class UIPanelsReference : public SceneLocalManager<UIPanelsReference> {
public:
    Ref<GameObject> ControlsPanel;
    Ref<GameObject> ButtonsPanel;
    Ref<GameObject> SettingsPanel;
    Ref<GameObject> InstructionPanel;
    Ref<GameObject> MainSteps;
    Ref<GameObject> SkipPanel1;
    Ref<GameObject> SkipPanel2;
    Ref<GameObject> SkipPanel3;
    Ref<GameObject> SkipPanel4;
    Ref<GameObject> SkipPanel5;
    Ref<GameObject> SkipPanel6;
    Ref<GameObject> SkipPanel7;
    Ref<GameObject> HajerAswadSkip;
    Ref<GameObject> lebasFemaleSkip;
    Ref<GameObject> Lebas;
    Ref<GameObject> TwaffPanel;
    Ref<GameObject> FinishPanel;
    Ref<GameObject> Suna1Panel;
    Ref<GameObject> Suna2Panel;
    Ref<GameObject> RecoredPanel;
    Ref<GameObject> QuizPanel;
    Ref<GameObject> FinishExam;
    std::vector<Ref<GameObject>> map;
    std::vector<MapsGender> mapsUmrra;  // [character].mapsLanguage[UI language].map
    Ref<GameObject> EhramAnimationPanel;
    Ref<GameObject> EndVedioPanel;
    Ref<GameObject> Arrows;
    Ref<GameObject> fadeInPanel;

    // Shows or hides the on-screen movement controls.
    void ActiveMainPanels(bool value);
    // The rite map of the chosen character in the current UI language; null after an error line
    // when the data or the managers cannot say which one that is.
    GameObject* CurrentMapPanel() const;

protected:
    void onCreate() override;
};

}  // namespace qv::app
