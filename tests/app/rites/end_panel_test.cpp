// The end-of-video panel of the real gameplay scene: its restart runs the rite's entry again
// (and stays until the next SetValues), its quiz button opens the quiz panel and its map button
// the map of the chosen pilgrim in the UI language, each closing the panel; and, in a scene
// without the shell's registries, each way on says once what it misses and leaves the panel up.
#include <gtest/gtest.h>

#include <string>

#include "app/rites/VediosManager.h"
#include "app/rites/ViedeoEnding.h"
#include "engine/core/log.h"
#include "tests/app/rites/rites_test_world.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {
namespace {

using app::ViedeoEnding;

const std::string kPanel = "/HaramCanvas/EndVedioPanel";

class EndPanelTest : public ShellTest {
protected:
    EndPanelTest() { startManagers(); }

    bool shown(const std::string& path) {
        GameObject* o = world.findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeSelf();
    }

    // As a rite hands over to the panel: activate it, then SetValues; a frame before the user's click.
    void open(ViedeoEnding::VoidRestartButton restart) {
        world.findByPath(kPanel)->SetActive(true);
        if (restart) ViedeoEnding::instance->SetValues(std::move(restart));
        frames(1);
    }
};

TEST_F(EndPanelTest, EachWayOnOpensItsPanelAndClosesTheEndPanel) {
    const char* const maps[2][4] = {{"MapMaleArabic", "MapMaleEnglish", "MapMaleIndonesian", "MapMaleUrdu"},
                                    {"MapFemaleArabic", "MapFemaleEnglish", "MapFemaleIndonesian", "MapFemaleUrdu"}};
    struct Case {
        int character;
        int language;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{1, 3}}) {
        SCOPED_TRACE(maps[c.character][c.language]);
        // The stored language, which the gameplay scene's settings read again.
        prefs::global().setInt(app::GameConstant::LanguageKey, c.language);
        openMakka(app::PlayType::Umraa, c.character, c.language);
        const std::string map = std::string("/HaramCanvas/Maps/") + maps[c.character][c.language];
        world.findByPath(map)->SetActive(false);

        // A rite's video has played; its restart plays it again.
        int restarts = 0;
        auto megat = [&] {
            ++restarts;
            app::VediosManager::instance->PlayVedio(0);
        };
        app::VediosManager::instance->PlayVedio(0);
        open(megat);
        EXPECT_FALSE(shown("/Cameras/VedioCamera")) << "SetValues turns the video camera off";

        ASSERT_TRUE(h.click(kPanel + "/restartButton"));
        EXPECT_EQ(restarts, 1);
        EXPECT_FALSE(shown(kPanel));
        EXPECT_TRUE(shown("/Cameras/VedioCamera"));
        EXPECT_TRUE(app::VediosManager::instance->videoPlayer->isPlaying());

        // The restart stays until the next SetValues.
        open(nullptr);
        ASSERT_TRUE(h.click(kPanel + "/restartButton"));
        EXPECT_EQ(restarts, 2);

        open(megat);
        ASSERT_TRUE(h.click(kPanel + "/quizButton"));
        EXPECT_TRUE(shown("/HaramCanvas/QuizPanel"));
        EXPECT_FALSE(shown(kPanel));
        world.findByPath("/HaramCanvas/QuizPanel")->SetActive(false);

        open(megat);
        ASSERT_TRUE(h.click(kPanel + "/mapButton"));
        EXPECT_FALSE(shown(kPanel));
        for (int g = 0; g < 2; ++g)
            for (int l = 0; l < 4; ++l)
                EXPECT_EQ(shown(std::string("/HaramCanvas/Maps/") + maps[g][l]), g == c.character && l == c.language)
                    << maps[g][l];
        EXPECT_EQ(restarts, 2);
    }
}

class EndPanelAloneTest : public RitesTest {};

TEST_F(EndPanelAloneTest, WithoutTheRegistriesEachWayOnSaysWhatItMissesAndThePanelStays) {
    GameObject* panel = inactive("EndVedioPanel");
    auto* end = panel->AddComponent<ViedeoEnding>();
    for (auto [slot, name] : {std::pair{&end->restartButton, "restartButton"},
                              std::pair{&end->quizButton, "quizButton"}, std::pair{&end->mapButton, "mapButton"}})
        *slot = Ref<ui::Button>(inactive(name, panel)->AddComponent<ui::Button>());
    panel->SetActive(true);

    struct Case {
        const char* what;
        void (ViedeoEnding::*click)();
        const char* said;
    };
    const Case cases[] = {
        {"restart before SetValues", &ViedeoEnding::RestartButtonClick, "there is no rite to restart"},
        {"quiz", &ViedeoEnding::QuizButtonClick, "the slot QuizPanel needs the scene's UIPanelsReference"},
        {"map", &ViedeoEnding::OpenMapButtonClick, "the rite map needs the scene's UIPanelsReference"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log::Capture capture;
        (end->*c.click)();
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.containsError(c.said)) << capture.lines()[0].text;
        EXPECT_TRUE(panel->activeSelf());
    }

    log::Capture capture;
    int restarts = 0;
    end->SetValues([&] { ++restarts; });
    EXPECT_TRUE(capture.containsError("ViedeoEnding: the slot VedioCamera needs the scene's CameraManagers"));
    end->RestartButtonClick();
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace qv::apptest
