// The in-game buttons on the real gameplay scene: the camera button switches away from the
// camera in use and back, its icon following; the recorder hint shows on the first showing of
// the row and stays, still, on later ones, and goes with the recorder button in free play; the
// map button quiets the guide and opens the map of this pilgrim and language; settings and
// recorder open their panels.
#include <gtest/gtest.h>

#include <string>

#include "app/rites/ButtonsPanel.h"
#include "app/shell/CameraManagers.h"
#include "engine/scene/anim/animator.h"
#include "engine/ui/icon.h"
#include "tests/app/rites/rite_steps_world.h"

namespace qv::apptest {
namespace {

const std::string B = "/HaramCanvas/ButtonsPanel/";

class ButtonsPanelTest : public RiteStepsTest {
protected:
    void showRow() {
        at("/HaramCanvas/ButtonsPanel")->SetActive(true);
        frames(1);
    }
    std::string icon() { return at(B + "CameraButton/Icon")->GetComponent<ui::Icon>()->icon(); }
};

TEST_F(ButtonsPanelTest, TheCameraButtonSwitchesAwayAndBackWithItsIcon) {
    enterUmrah();
    at("/HaramCanvas/Maps/MapMaleEnglish")->SetActive(false);
    showRow();
    EXPECT_EQ(icon(), "camera");
    const struct {
        app::CameraType camera;
        const char* icon;
        bool pilgrim;
    } presses[] = {{app::CameraType::FREE, "move", false}, {app::CameraType::TPS, "camera", true}};
    for (const auto& p : presses) {
        ASSERT_TRUE(h.click(B + "CameraButton"));
        EXPECT_EQ(app::CameraManagers::instance->CurrentCamera, p.camera);
        EXPECT_EQ(icon(), p.icon);
        EXPECT_EQ(shown("/Cameras/FreeCamera"), !p.pilgrim);
        EXPECT_EQ(shown("/Cameras/TpsCamera"), p.pilgrim);
        EXPECT_EQ(shown("/Pilgrims/TpsCharacter/MalePilgrim"), p.pilgrim);
    }
}

TEST_F(ButtonsPanelTest, TheRecorderHintMovesOnlyTheFirstTimeTheRowShows) {
    enterUmrah();
    at("/HaramCanvas/Maps/MapMaleEnglish")->SetActive(false);
    GameObject* hint = at(B + "recordingButton/RecordHint");
    EXPECT_FALSE(hint->activeSelf());
    showRow();
    EXPECT_TRUE(hint->activeInHierarchy());
    auto* animator = hint->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->enabled());
    at("/HaramCanvas/ButtonsPanel")->SetActive(false);
    showRow();
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_FALSE(animator->enabled());
}

TEST_F(ButtonsPanelTest, InFreePlayTheHintGoesWithTheRecorderButton) {
    openMakka(app::PlayType::FreePlay, 0, 1);
    frames(1);
    EXPECT_FALSE(shown(B + "recordingButton"));
    EXPECT_TRUE(shown(B + "recordingButton/RecordHint"));
    EXPECT_FALSE(at(B + "recordingButton/RecordHint")->activeInHierarchy());
}

TEST_F(ButtonsPanelTest, TheMapButtonQuietsTheGuideAndOpensThisPilgrimsMap) {
    const struct {
        int character, language;
        const char* map;
    } cases[] = {{0, 1, "MapMaleEnglish"}, {1, 3, "MapFemaleUrdu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        enterUmrah(c.character, c.language);
        const std::string map = std::string("/HaramCanvas/Maps/") + c.map;
        at(map)->SetActive(false);
        showRow();
        guide.player->PlayByIndex(4);
        frames(1);
        ASSERT_TRUE(guide.source->isPlaying());
        ASSERT_TRUE(h.click(B + "mapButton"));
        EXPECT_FALSE(guide.source->isPlaying());
        EXPECT_TRUE(shown(map));
    }
}

TEST_F(ButtonsPanelTest, SettingsAndRecorderOpenTheirPanels) {
    enterUmrah();
    at("/HaramCanvas/Maps/MapMaleEnglish")->SetActive(false);
    showRow();
    ASSERT_TRUE(h.click(B + "recordingButton"));
    EXPECT_TRUE(shown("/HaramCanvas/RecoredPanel"));
    at("/HaramCanvas/RecoredPanel")->SetActive(false);
    ASSERT_TRUE(h.click(B + "SettingButton"));
    EXPECT_TRUE(shown("/HaramCanvas/SettingsPanel"));
}

}  // namespace
}  // namespace qv::apptest
