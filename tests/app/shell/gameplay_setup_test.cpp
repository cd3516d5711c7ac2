// The gameplay scene as the data builds it: on its first frame it takes the loading screen down,
// switches the guided-mode or free-play objects, shows the current map and the chosen pilgrim
// with the camera following him; the back key opens the settings whatever is open, and the
// camera button switches to the free view and back.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/CameraManagers.h"
#include "app/shell/GamePlayManager.h"
#include "app/shell/UIPanelsReference.h"
#include "engine/scene/camera.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {
namespace {

using app::CameraManagers;
using app::CameraType;
using app::PlayType;

// Indexed by the character and language numbers that openMakka takes, so character 1 with language
// 3 gives the map name MapFemaleUrdu. The order of the entries must stay in step with those
// numbers.
const char* const kGenders[] = {"Male", "Female"};
const char* const kLanguages[] = {"Arabic", "English", "Indonesian", "Urdu"};
const std::string kMale = "/Pilgrims/TpsCharacter/MalePilgrim";
const std::string kFemale = "/Pilgrims/TpsCharacter/FemalePilgrim";

// Opens the gameplay scene over a raised loading screen and reads back which objects are switched
// on, by path.
class GameplaySetupTest : public ShellTest {
protected:
    GameplaySetupTest() { startManagers(); }

    void enter(PlayType mode, int character, int language) {
        // Put up first, so that finding the screen down afterwards shows that opening the scene
        // took it down, not that it was never up.
        screen->SetActive(true);
        openMakka(mode, character, language);
    }

    // Reads the object's own switch and not its parents', so a child can count as shown under a
    // hidden panel. A path that finds nothing fails the test and gives false, without touching the
    // null object.
    bool shown(const std::string& path) {
        GameObject* o = world.findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeSelf();
    }
};

TEST_F(GameplaySetupTest, TheFirstFrameFitsTheSceneToTheModeAndThePilgrim) {
    struct Case {
        PlayType mode;
        int character;
        int language;
    };
    // What each mode leaves on (true) or off, object by object.
    struct Switched {
        const char* path;
        bool umrah;
        bool freePlay;
    };
    // Children are listed apart from their parents: in the guided mode mapButton is on although
    // ButtonsPanel around it is off, which holds only because shown() ignores parents.
    const Switched switched[] = {
        {"/Haram/enterExitKabbaCollider", false, true},
        {"/Haram/ismaelDoor", true, false},
        {"/AmbientSounds/adanSound", false, true},
        {"/AmbientSounds/birdSound", false, true},
        {"/AmbientSounds/peopleSound", false, true},
        {"/Haram/npcElments", true, true},
        {"/HaramCanvas/ButtonsPanel/mapButton", true, false},
        {"/HaramCanvas/ButtonsPanel", false, true},
        {"/HaramCanvas/ControlsPanel", false, true},
        {"/Haram/Triggers/RuknYamaniTrigger", true, false},
        {"/Haram/Triggers/BlackStoneTrigger", true, false},
        {"/Haram/Triggers/MaqamIbrahimTrigger", true, false},
        {"/Haram/Arrows", true, false},
        {"/HaramCanvas/ButtonsPanel/recordingButton", true, false},
        {"/HaramCanvas/counter", true, false},
    };
    // Each mode meets both pilgrims, and each language comes up once.
    for (const Case& c : {Case{PlayType::Umraa, 0, 0}, Case{PlayType::Umraa, 1, 1}, Case{PlayType::FreePlay, 0, 2},
                          Case{PlayType::FreePlay, 1, 3}}) {
        const bool umrah = c.mode == PlayType::Umraa;
        SCOPED_TRACE(std::string(umrah ? "Umraa " : "FreePlay ") + kGenders[c.character] + " " +
                     kLanguages[c.language]);
        enter(c.mode, c.character, c.language);
        EXPECT_FALSE(screen->activeSelf());
        for (const Switched& s : switched) EXPECT_EQ(shown(s.path), umrah ? s.umrah : s.freePlay) << s.path;
        // Only the map of this pilgrim in this language, and only in the guided mode.
        for (int g = 0; g < 2; ++g)
            for (int l = 0; l < 4; ++l) {
                const std::string map = std::string("/HaramCanvas/Maps/Map") + kGenders[g] + kLanguages[l];
                // For the guided female pilgrim in English, only MapFemaleEnglish may be on; in
                // free play the first condition is false and all eight must be off.
                EXPECT_EQ(shown(map), umrah && g == c.character && l == c.language) << map;
            }
        const std::string pilgrim = c.character == 0 ? kMale : kFemale;
        EXPECT_TRUE(shown(pilgrim));
        EXPECT_FALSE(shown(c.character == 0 ? kFemale : kMale));
        FollowCamera* follow = CameraManagers::instance->cameraController.get();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->target.get(), world.findByPath(pilgrim));
        frames(1);
        const Vec3 gap = follow->transform().position() - world.findByPath(pilgrim)->transform().position();
        // Distance and height are the two sides of a right angle, so a distance of 4 and a height
        // of 3 would put the camera 5 from the pilgrim. Only the length is checked, not the side
        // on which the camera stands.
        EXPECT_NEAR(glm::length(gap), std::sqrt(follow->distance * follow->distance + follow->height * follow->height),
                    1e-3);
    }
}

TEST_F(GameplaySetupTest, TheBackKeyOpensTheSettingsWhateverElseIsOpen) {
    enter(PlayType::Umraa, 0, 1);
    for (const char* open : {"/HaramCanvas/QuizPanel", "/HaramCanvas/RecoredPanel"}) {
        SCOPED_TRACE(open);
        // The round before leaves the settings open; without closing them, the second round would
        // pass even if the key did nothing. The quiz panel is not closed, so the second round has
        // both panels open beneath the settings.
        world.findByPath("/HaramCanvas/SettingsPanel")->SetActive(false);
        world.findByPath(open)->SetActive(true);
        ASSERT_TRUE(h.key("Escape"));
        EXPECT_TRUE(shown("/HaramCanvas/SettingsPanel"));
        EXPECT_TRUE(shown(open));
    }
}

TEST_F(GameplaySetupTest, TheCameraButtonTwiceComesBackToTheFollowingCameraAndThePilgrim) {
    enter(PlayType::FreePlay, 1, 0);
    CameraManagers& cams = *CameraManagers::instance;
    struct Step {
        int index;
        CameraType current;
        bool tps;
        bool free;
        bool pilgrim;
    };
    // The order matters: the second step starts from the free view that the first one leaves, so
    // it proves the way back, with the pilgrim hidden and then shown again.
    for (const Step& s : {Step{1, CameraType::FREE, false, true, false}, Step{0, CameraType::TPS, true, false, true}}) {
        SCOPED_TRACE(s.index);
        cams.SetActiveNextCamera(s.index);
        EXPECT_EQ(cams.CurrentCamera, s.current);
        EXPECT_EQ(shown("/Cameras/TpsCamera"), s.tps);
        EXPECT_EQ(shown("/Cameras/FreeCamera"), s.free);
        EXPECT_EQ(shown(kFemale), s.pilgrim);
        EXPECT_FALSE(shown(kMale));
        // The switches alone don't say which camera draws the picture, so the drawn one is
        // compared too.
        EXPECT_EQ(Camera::drawn()->gameObject(), (s.tps ? cams.TpsCamera : cams.FreeCamera).get());
    }
}

TEST_F(GameplaySetupTest, TheRitesCameraSwitchesLeaveTheUsersChoiceAlone) {
    enter(PlayType::Umraa, 0, 0);
    CameraManagers& cams = *CameraManagers::instance;
    // The free view is chosen first, so that a rite's switch that overwrote the choice with TPS
    // would show in CurrentCamera below.
    cams.SetActiveNextCamera(1);
    cams.SetActiveCameraVedio(true);
    EXPECT_TRUE(shown("/Cameras/VedioCamera"));
    EXPECT_FALSE(shown("/Cameras/TpsCamera"));
    EXPECT_FALSE(shown("/Cameras/FreeCamera"));
    cams.SetActiveCameraVedio(false);
    // The end of the video brings up the following camera even though the user's choice is still
    // FREE: what is drawn and what is chosen are separate here.
    EXPECT_TRUE(shown("/Cameras/TpsCamera"));
    cams.SetActive(cams.TpsCamera, false);
    EXPECT_FALSE(shown("/Cameras/TpsCamera"));
    EXPECT_EQ(cams.CurrentCamera, CameraType::FREE);
    // The capture has to exist before the call whose error it is to hold.
    log::Capture cap;
    // An index with no camera is reported in the log and leaves the choice as it was.
    cams.SetActiveNextCamera(2);
    EXPECT_TRUE(cap.containsError("there is no camera 2"));
    EXPECT_EQ(cams.CurrentCamera, CameraType::FREE);
}

}  // namespace
}  // namespace qv::apptest
