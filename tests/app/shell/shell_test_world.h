// The shell tests' fixture: the app test world plus the engine's scene types (cameras, the
// follow camera, audio sources), the three real scenes of data/scenes registered by name, and
// the start scene's persistent managers built in code for tests that skip the start scene.
#pragma once

#include <string>

#include "app/common/GameConstant.h"
#include "app/shell/LoadingPanel.h"
#include "app/shell/PlayTypeManager.h"
#include "app/state/SaveManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/scenario/harness.h"
#include "engine/scene/register_types.h"
#include "engine/scene/scene_file_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {

class ShellTest : public AppWorldTest {
protected:
    ShellTest() {
        registerSceneTypes();
        addSceneFile(world.scenes(), "start", 0, "scenes/start.json");
        addSceneFile(world.scenes(), app::GameConstant::MainSceneName, 1, "scenes/MainScne.json");
        addSceneFile(world.scenes(), app::GameConstant::MakkaSceneName, 2, "scenes/Makka.json");
    }

    // The store, the settings, the play type and a loading panel whose first child is the screen,
    // as the start scene would leave them; settings loaded as on their first frame.
    void startManagers() {
        spawn<app::SaveManager>("SaveManager");
        spawn<app::SettingDataManeger>("SettingDataManeger")->LoadData();
        spawn<app::PlayTypeManager>("PlayTypeManager");
        GameObject* panel = inactive("LoadingPanel");
        screen = inactive("LoadingScreen", panel);
        slider = inactive("LoadingSlider", screen)->AddComponent<ui::Slider>();
        slider->gameObject()->SetActive(true);
        loading = panel->AddComponent<app::LoadingPanel>();
        loading->loadingSlider = Ref<ui::Slider>(slider);
        panel->SetActive(true);
    }

    std::string activeScene() { return world.activeScene().name(); }

    // The gameplay scene as the main menu opens it: in this mode, with this pilgrim and UI
    // language, its first frame run.
    void openMakka(app::PlayType mode, int character, int language) {
        app::PlayTypeManager::instance->currentPlayType = mode;
        prefs::global().setInt(app::GameConstant::CharacterIndexKey, character);
        app::SettingDataManeger::instance->settingData.language = language;
        ASSERT_TRUE(world.scenes().LoadScene(app::GameConstant::MakkaSceneName));
        frames(1);
    }

    scenario::Harness h{world, kDt};
    GameObject* screen = nullptr;
    ui::Slider* slider = nullptr;
    app::LoadingPanel* loading = nullptr;
};

}  // namespace qv::apptest
