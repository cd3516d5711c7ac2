// The rites' tests: the app world with the engine's scene types and the start scene's store and
// settings, and the gameplay scene's registries built in code as "Makka" has them: the cameras
// (the third-person one following the pilgrim, the free one, the video camera with the one
// video player) and the panel slots that the videos and the end panel switch. Audio time follows
// the frames, as on the headless backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/rites/VediosManager.h"
#include "app/shell/CameraManagers.h"
#include "app/shell/UIPanelsReference.h"
#include "app/state/GenderManager.h"
#include "app/state/SaveManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/scene/camera.h"
#include "engine/scene/follow_camera.h"
#include "engine/scene/register_types.h"
#include "engine/scene/video/video_player.h"
#include "tests/app/guidance/guide_voice_setup.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {

inline std::shared_ptr<video::VideoClip> fixtureClip(const std::string& file) {
    return std::make_shared<video::VideoClip>("video/" + file, std::string(QV_FIXTURES_DIR) + "/video/" + file);
}

class RitesTest : public AppWorldTest {
protected:
    RitesTest() {
        registerSceneTypes();
        audioFollowsFrames(world);
        spawn<app::SaveManager>("SaveManager");
        spawn<app::SettingDataManeger>("SettingDataManeger")->LoadData();
        spawn<app::GenderManager>("GenderManager");
    }

    GameObject* camera(const std::string& name, bool active) {
        GameObject* o = inactive(name);
        o->AddComponent<Camera>();
        if (active) o->SetActive(true);
        return o;
    }

    // CameraManagers and UIPanelsReference with the slots the rites use; the maps are
    // mapsUmrra[character].mapsLanguage[language], all hidden.
    void registries() {
        tps = inactive("TpsCamera");
        tps->AddComponent<Camera>();
        tps->AddComponent<FollowCamera>();
        tps->SetActive(true);
        freeCamera = camera("FreeCamera", false);
        vedioCamera = camera("VedioCamera", false);
        player = vedioCamera->AddComponent<VideoPlayer>();

        GameObject* cameras = inactive("CameraManagers");
        auto* c = cameras->AddComponent<app::CameraManagers>();
        c->TpsCamera = Ref<GameObject>(tps);
        c->FreeCamera = Ref<GameObject>(freeCamera);
        c->VedioCamera = Ref<GameObject>(vedioCamera);
        cameras->SetActive(true);

        controls = inactive("ControlsPanel");
        controls->SetActive(true);
        quiz = inactive("QuizPanel");
        GameObject* panels = inactive("UIPanelsReference");
        auto* p = panels->AddComponent<app::UIPanelsReference>();
        p->ControlsPanel = Ref<GameObject>(controls);
        p->QuizPanel = Ref<GameObject>(quiz);
        p->mapsUmrra.resize(2);
        for (int g = 0; g < 2; ++g)
            for (int l = 0; l < 4; ++l) {
                maps[g][l] = inactive("Map" + std::to_string(g) + std::to_string(l));
                p->mapsUmrra[g].mapsLanguage.push_back({Ref<GameObject>(maps[g][l])});
            }
        panels->SetActive(true);
    }

    app::VediosManager* videosOf(const std::vector<std::string>& files) {
        GameObject* o = inactive("VediosManager");
        auto* v = o->AddComponent<app::VediosManager>();
        for (const std::string& f : files) v->videos.push_back(fixtureClip(f));
        v->videoPlayer = Ref<VideoPlayer>(player);
        o->SetActive(true);
        return v;
    }

    GameObject* tps = nullptr;
    GameObject* freeCamera = nullptr;
    GameObject* vedioCamera = nullptr;
    VideoPlayer* player = nullptr;
    GameObject* controls = nullptr;
    GameObject* quiz = nullptr;
    GameObject* maps[2][4] = {};
};

}  // namespace qv::apptest
