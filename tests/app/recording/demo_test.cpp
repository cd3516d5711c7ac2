// The recorder demo of the journey recordings panel through the real program: the recording's
// time as the labels show it across a pause (in the words and digits of each UI language), the name of the saved file
// and the line that says where it went, a rename that leaves the new name chosen, names that are refused and touch
// nothing, a delete that asks first and removes the file the list showed, and the timeline
// that moves the playback while it is dragged.
#include <gtest/gtest.h>

#include <regex>

#include "app/recording/DemoController.h"
#include "engine/audio/decode.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tree.h"
#include "tests/app/recording/recording_app.h"

namespace qv::apptest {
namespace {

const std::string kPanel = "/MainCanvas/JournyRecoredPanel/";

class DemoTest : public RecordingApp {
protected:
    void open(const std::string& micFile) {
        boot(micFile);
        tap("/MainCanvas/MainMenuePanel/profileButton");
        tap("ProfilePanel.JourneyRecordButton");
    }
    void tap(const std::string& ref) {
        const scenario::Result r =
            h().click(ref.front() == '/' || ref.find('.') != std::string::npos ? ref : kPanel + ref);
        ASSERT_TRUE(r) << r.message;
        ASSERT_TRUE(h().frames(1));
    }
    app::DemoController& demo() {
        return *app->world().findByPath("/MainCanvas/JournyRecoredPanel")->GetComponent<app::DemoController>();
    }
    std::string text(const std::string& name) {
        return app->world().findByPath(kPanel + name)->GetComponent<ui::Text>()->text();
    }
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const auto& o : demo().ddWafFiles->options) out.push_back(o.text);
        return out;
    }
    std::string chosen() { return demo().ddWafFiles->captionText->text(); }
    void choose(const std::string& name) {
        const auto names = listed();
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name;
        demo().ddWafFiles->setValue(static_cast<int>(at - names.begin()));
    }
};

TEST_F(DemoTest, TheTimeGoesOnAcrossAPauseAndTheFileIsNamedAfterTheTimeOfDay) {
    open(ramp(8000, 120));
    tap("recStartButton");
    ASSERT_TRUE(h().wait(12.7));
    tap("recPauseButton");
    EXPECT_EQ(text("txtRecTime"), "REC paused: 00:12");
    ASSERT_TRUE(h().wait(3));
    tap("recUnPauseButton");
    ASSERT_TRUE(h().wait(50));
    EXPECT_EQ(text("txtRecTime").rfind("REC in progress: 01:0", 0), 0u) << text("txtRecTime");
    tap("recStopButton");
    EXPECT_EQ(text("txtRecTime"), "REC stopped: 01:02");

    // MainScne_ and the local time's digits (15:42:10 gives 154210).
    const std::vector<std::string> names = listed();
    ASSERT_EQ(names.size(), 1u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(names[0], m, std::regex("MainScne_([0-9]{6})\\.wav"))) << names[0];
    const std::string stem = "MainScne_" + m[1].str();
    EXPECT_EQ(text("txtRecFile"), "Record saved: " + dataFolder() + "/" + stem + ".wav ");
    EXPECT_EQ(chosen(), names[0]);
    // Both parts are in it: 12.7 and 50 seconds, less the frame each start waits for.
    auto saved = audio::loadClipFile(dataFile(names[0]));
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->length(), 62.7, 0.1);
}

TEST_F(DemoTest, TheRecordingsStateAndTimeReadInTheUiLanguage) {
    const struct {
        int language;
        const char* recording;
        const char* paused;
    } cases[] = {
        {0, "جار التسجيل: ٠٠:٠", "التسجيل متوقف مؤقتا: ٠٠:٠٢"},
        {2, "Sedang merekam: 00:0", "Rekaman dijeda: 00:02"},
        {3, "ریکارڈنگ جاری ہے: ۰۰:۰", "ریکارڈنگ رکی ہوئی ہے: ۰۰:۰۲"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        harness.reset();
        app.reset();
        bootWith(ramp(8000, 10), {{"L", c.language}});
        tap("/MainCanvas/MainMenuePanel/profileButton");
        tap("ProfilePanel.JourneyRecordButton");
        tap("recStartButton");
        ASSERT_TRUE(h().wait(2.5));
        EXPECT_EQ(text("txtRecTime").rfind(c.recording, 0), 0u) << text("txtRecTime");
        tap("recPauseButton");
        EXPECT_EQ(text("txtRecTime"), c.paused);
        tap("backButton");
    }
}

TEST_F(DemoTest, ARenameKeepsTheNewNameChosenAndRefusesWhatIsNoPlainName) {
    saveRecording("Talbiyah.wav", 1);
    saveRecording("Takbir.wav", 1);
    open("");
    choose("Talbiyah.wav");
    ASSERT_TRUE(h().type(kPanel + "ifRename", "Dua1"));
    tap("renameButton");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Dua1.wav", "Takbir.wav"}));
    EXPECT_EQ(chosen(), "Dua1.wav");
    EXPECT_TRUE(fs::exists(dataFile("Dua1.wav")));
    EXPECT_FALSE(fs::exists(dataFile("Talbiyah.wav")));
    EXPECT_EQ(demo().notice(), "");

    // Outside the folder, across folders, nothing at all, a control character, a taken name.
    fs::create_directories(folder / "outside");
    const struct {
        const char* typed;
        const char* notice;
    } refused[] = {{"../outside/stolen", "FileNameRefused_Text"}, {"/tmp/stolen", "FileNameRefused_Text"},
                   {"sub/dir", "FileNameRefused_Text"},           {"", "FileNameRefused_Text"},
                   {"bell\x07", "FileNameRefused_Text"},          {"Takbir", "FileNameTaken_Text"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        choose("Dua1.wav");
        demo().ifRename->setText(r.typed);
        tap("renameButton");
        EXPECT_EQ(demo().notice(), r.notice);
        EXPECT_EQ(listed(), (std::vector<std::string>{"Dua1.wav", "Takbir.wav"}));
        EXPECT_EQ(audio::testing::readBytes(dataFile("Takbir.wav")).size(), 44u + 2 * 8000);
    }
    EXPECT_TRUE(fs::is_empty(folder / "outside"));
}

TEST_F(DemoTest, ADeleteAsksFirstAndTakesTheFileTheListShowed) {
    // Two recordings of one name: the one in the subfolder is the one picked.
    fs::create_directories(folder / "data" / "Day2");
    saveRecording("Dua.wav", 1);
    saveRecording("Day2/Dua.wav", 2);
    open("");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Dua.wav", "Dua.wav"}));
    demo().ddWafFiles->setValue(0);
    ASSERT_EQ(demo().ddWafFiles->value(), 0);
    // The first is the subfolder's: listings are sorted by full path.
    tap("deleteButton");
    tap("/ConfirmationPanel/Dialog/noButton");
    EXPECT_TRUE(fs::exists(dataFile("Day2/Dua.wav")));
    tap("deleteButton");
    tap("/ConfirmationPanel/Dialog/yesButton");
    EXPECT_FALSE(fs::exists(dataFile("Day2/Dua.wav")));
    EXPECT_TRUE(fs::exists(dataFile("Dua.wav")));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Dua.wav"}));
}

TEST_F(DemoTest, DraggingTheTimelineMovesThePlaybackAndLettingGoResumesThere) {
    saveRecording("Dua.wav", 10);
    open("");
    tap("loadButton");
    AudioSource& source = *demo()._aus;
    ASSERT_TRUE(source.clip);
    EXPECT_EQ(source.clip->name(), dataFile("Dua.wav"));
    ASSERT_TRUE(h().wait(1));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(demo().TimeLine->value(), 0.1, 0.01);
    EXPECT_EQ(text("txtClipTime"), "00:01");

    // Press on the timeline at 70 %, hold a while, let go.
    const ui::UiTree tree = ui::buildUiTree(app->world(), app->ui().screen());
    ui::PixelRect box{};
    for (const ui::UiNode& n : tree.nodes)
        if (n.object == demo().TimeLine->gameObject()) box = n.box;
    const Vec2 at{box.x + box.width * 0.7f, box.center().y};
    app->ui().pointer({ui::PointerPhase::Down, at, 0, true});
    ASSERT_TRUE(h().frames(1));
    EXPECT_TRUE(demo().isTimeLineOnDrag);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 7.0, 0.05);
    ASSERT_TRUE(h().wait(1));
    EXPECT_NEAR(source.time(), 7.0, 0.05) << "held while dragged";
    app->ui().pointer({ui::PointerPhase::Up, at, 0, false});
    ASSERT_TRUE(h().wait(1));
    EXPECT_FALSE(demo().isTimeLineOnDrag);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 8.0, 0.05);
}

TEST_F(DemoTest, LeavingWhileRecordingSavesTheRecordingAndTheBackKeyLeavesToo) {
    open(ramp(8000, 30));
    tap("recStartButton");
    ASSERT_TRUE(h().wait(2));
    tap("backButton");
    EXPECT_FALSE(app->world().findByPath("/MainCanvas/JournyRecoredPanel")->activeSelf());
    EXPECT_FALSE(h().read("Mic.isCommandToRecord").value.b);
    EXPECT_EQ(app::Mic::me->LoadFileNames().size(), 1u) << "the recording was saved, not left running";
    // Opened again from the profile, the back key closes it as it closes the other panels.
    tap("ProfilePanel.JourneyRecordButton");
    ASSERT_TRUE(h().key("Escape"));
    EXPECT_FALSE(app->world().findByPath("/MainCanvas/JournyRecoredPanel")->activeSelf());
    EXPECT_TRUE(app->world().findByPath("/MainCanvas/ProfilePanel")->activeSelf());
}

}  // namespace
}  // namespace qv::apptest
