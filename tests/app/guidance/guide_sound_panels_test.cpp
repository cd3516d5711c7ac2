// The guide clip list of the profile through the real program: a row's play button plays its
// clip and puts the progress panel in the row's place, another row takes the panel over and
// starts its own clip from the beginning, pause and play go on from where the clip stood, close
// brings the row back and stops the clip; heard even with the guide voice set off; the panel's
// buttons read from the right and its times in the language's digits in Arabic and Urdu.
#include <gtest/gtest.h>

#include "app/common/TimeHelper.h"
#include "app/guidance/GuideVoiceController.h"
#include "app/guidance/GuideVoiceReference.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tree.h"
#include "tests/app/recording/recording_app.h"

namespace qv::apptest {
namespace {

const std::string kRows = "/MainCanvas/GuideUserPanel/Content/";
const std::string kPanel = kRows + "GuideProgress";

class GuideSoundPanelsTest : public RecordingApp {
protected:
    void SetUp() override {
        // A user who has switched the guide voice off: the list plays its clips all the same.
        bootWith("", {{"GV", 0}});
        tap("/MainCanvas/MainMenuePanel/profileButton");
        tap("ProfilePanel.guideRecordButton");
    }
    void tap(const std::string& ref) {
        const scenario::Result r = h().click(ref);
        ASSERT_TRUE(r) << r.message;
        ASSERT_TRUE(h().frames(1));
    }
    GameObject* object(const std::string& path) { return app->world().findByPath(path); }
    std::string text(const std::string& path) { return object(path)->GetComponent<ui::Text>()->text(); }
    AudioSource& guide() { return *app::GuideVoiceController::instance->audioSource; }
    audio::AudioClipPtr englishClip(int index) { return app::GuideVoiceReference::instance->clipFor(1, index); }
    int place(const std::string& path) { return object(path)->transform().GetSiblingIndex(); }
    float across(const std::string& path) {
        const ui::UiTree& tree = app->ui().tree();
        const std::size_t at = ui::nodeOf(tree, object(path));
        return at == ui::kNoNode ? -1 : tree.nodes[at].box.center().x;
    }
};

TEST_F(GuideSoundPanelsTest, ARowPlaysInPlaceAndAnotherRowTakesThePanelOver) {
    tap(kRows + "GuideClip01/PlayButton");
    EXPECT_FALSE(object(kRows + "GuideClip01")->activeSelf());
    EXPECT_TRUE(object(kPanel)->activeSelf());
    EXPECT_EQ(std::abs(place(kPanel) - place(kRows + "GuideClip01")), 1) << "the panel stands where the row was";
    EXPECT_EQ(text(kPanel + "/Layout/nameText"), "The intention and the Talbiyah");
    EXPECT_EQ(guide().clip, englishClip(1));
    EXPECT_TRUE(guide().isPlaying());
    EXPECT_FALSE(guide().state().mute());
    EXPECT_EQ(text(kPanel + "/Layout/fullTimeText"),
              app::TimeHelper::GetTime(static_cast<float>(englishClip(1)->length())));
    ASSERT_TRUE(h().wait(1));
    EXPECT_EQ(text(kPanel + "/Layout/progressTimeText"), "00:01");

    // Row 3 is further down the list than it shows.
    app->ui().wheel({640, 330}, -3);
    ASSERT_TRUE(h().frames(1));
    tap(kRows + "GuideClip03/PlayButton");
    EXPECT_TRUE(object(kRows + "GuideClip01")->activeSelf());
    EXPECT_FALSE(object(kRows + "GuideClip03")->activeSelf());
    EXPECT_EQ(std::abs(place(kPanel) - place(kRows + "GuideClip03")), 1);
    EXPECT_EQ(guide().clip, englishClip(3));
    EXPECT_LT(guide().time(), 0.05) << "the new clip starts from its beginning";
    EXPECT_EQ(text(kPanel + "/Layout/nameText"), "Idtiba'");
}

TEST_F(GuideSoundPanelsTest, PauseAndPlayGoOnFromWhereTheClipStoodAndCloseStopsIt) {
    tap(kRows + "GuideClip00/PlayButton");
    ASSERT_TRUE(h().wait(1));
    tap(kPanel + "/Layout/pauseButton");
    EXPECT_TRUE(object(kPanel + "/Layout/playButton")->activeSelf());
    EXPECT_FALSE(object(kPanel + "/Layout/pauseButton")->activeSelf());
    const double at = guide().time();
    ASSERT_TRUE(h().wait(1));
    EXPECT_EQ(guide().time(), at);
    tap(kPanel + "/Layout/playButton");
    EXPECT_TRUE(object(kPanel + "/Layout/pauseButton")->activeSelf());
    EXPECT_TRUE(guide().isPlaying());
    EXPECT_NEAR(guide().time(), at, 0.05);

    tap(kPanel + "/Layout/closeButton");
    EXPECT_TRUE(object(kRows + "GuideClip00")->activeSelf());
    EXPECT_FALSE(object(kPanel)->activeSelf());
    EXPECT_FALSE(guide().isPlaying());
}

TEST_F(GuideSoundPanelsTest, ThePanelReadsFromTheRightInArabicAndUrdu) {
    const struct {
        int language;
        bool fromTheRight;
        const char* second;
    } cases[] = {{0, true, "٠٠:٠١"}, {1, false, "00:01"}, {3, true, "۰۰:۰۱"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        harness.reset();
        app.reset();
        bootWith("", {{"GV", 0}, {"L", c.language}});
        tap("/MainCanvas/MainMenuePanel/profileButton");
        tap("ProfilePanel.guideRecordButton");
        tap(kRows + "GuideClip01/PlayButton");
        ASSERT_TRUE(h().wait(1));
        EXPECT_EQ(text(kPanel + "/Layout/progressTimeText"), c.second);
        const float pause = across(kPanel + "/Layout/pauseButton"), close = across(kPanel + "/Layout/closeButton");
        ASSERT_GT(pause, 0);
        ASSERT_GT(close, 0);
        EXPECT_EQ(pause > close, c.fromTheRight) << "pause, the first action, where reading starts";
        // The button that stands in for pause takes its place.
        tap(kPanel + "/Layout/pauseButton");
        EXPECT_NEAR(across(kPanel + "/Layout/playButton"), pause, 1.0f);
    }
}

}  // namespace
}  // namespace qv::apptest
