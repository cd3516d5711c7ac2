// The guidance tests' fixture: the start scene's store access and settings (loaded), with audio
// time following the frames as on the headless backend.
#pragma once

#include "app/state/SaveManager.h"
#include "app/state/SettingDataManeger.h"
#include "tests/app/guidance/guide_voice_setup.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {

class GuidanceTest : public AppWorldTest {
protected:
    GuidanceTest() {
        audioFollowsFrames(world);
        spawn<app::SaveManager>("Save");
        settings = spawn<app::SettingDataManeger>("Settings");
        frames(1);
    }

    app::SettingDataManeger* settings = nullptr;
};

}  // namespace qv::apptest
