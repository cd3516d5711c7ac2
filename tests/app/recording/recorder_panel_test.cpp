// The recorder panel of the Haram as the user meets it, through the real program and scene with
// a sound file as the microphone: the buttons' states from opening to saving, the catalogue's
// numbers as saves go, next at the rite's steps 5 and 17 and elsewhere, leaving while recording,
// the fifteen-minute limit, no microphone, and a save that fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "app/common/TimeHelper.h"
#include "app/recording/SoundRecorederPanel.h"
#include "engine/scene/world.h"
#include "tests/app/recording/recording_app.h"

namespace qv::apptest {
namespace {

const std::string kPanel = "/HaramCanvas/RecoredPanel";
const std::string kRow = kPanel + "/ButtonRow/";

class RecorderPanelTest : public RecordingApp {
protected:
    void open(const std::string& micFile) {
        boot(micFile);
        openRecorder();
    }
    app::SoundRecorederPanel& panel() {
        return *app->world().findByPath(kPanel)->GetComponent<app::SoundRecorederPanel>();
    }
    // A tap, and the frame that shows its outcome before the next tap can be aimed.
    void click(const std::string& button) {
        ASSERT_TRUE(h().click(button.find('/') == 0 ? button : kRow + button));
        ASSERT_TRUE(h().frames(1));
    }
    bool shown(const std::string& path) { return app->world().findByPath(path)->activeSelf(); }
    std::string notice() { return panel().notice(); }

    // The rite's step counter at `step`.
    void atStep(int step) { ASSERT_TRUE(h().set("UmraSteps.currentStep", step)); }
};

TEST_F(RecorderPanelTest, TheButtonsFollowEachStepFromOpeningToSaving) {
    open(ramp(8000, 60));
    // -1: whatever it was.
    struct State {
        const char* after;
        int record, stop, play, pause, save;
    };
    auto expectState = [&](const State& s) {
        SCOPED_TRACE(s.after);
        const std::pair<const char*, int> buttons[] = {
            {"recoredButton", s.record}, {"stopButton", s.stop}, {"playButton", s.play}, {"pauseButton", s.pause}};
        for (const auto& [name, want] : buttons)
            if (want >= 0) EXPECT_EQ(shown(kRow + name), want == 1) << name;
        if (s.save >= 0) EXPECT_EQ(shown(kPanel + "/saveButton"), s.save == 1) << "saveButton";
    };
    expectState({"opening", 1, 0, 0, 0, 0});
    click("recoredButton");
    expectState({"record", 0, 1, 0, 0, 0});
    ASSERT_TRUE(h().wait(2.5));
    EXPECT_EQ(h().read(kPanel + "/RecordTime.Text.text").value.s, app::TimeHelper::GetTime(panel().timeRecording));
    EXPECT_NEAR(panel().timeRecording, 2.5, 0.05);
    click("stopButton");
    expectState({"stop", 1, 0, 1, 0, 1});
    ASSERT_TRUE(panel().clipToVoice);
    EXPECT_NEAR(panel().clipToVoice->length(), 2.5, 0.05);
    click("playButton");
    expectState({"play", 1, 0, 0, 1, 1});
    ASSERT_TRUE(h().wait(3));
    expectState({"the end of the playback", 1, 0, 1, 0, 1});
    click("playButton");
    ASSERT_TRUE(h().wait(0.5));
    click("pauseButton");
    expectState({"pause", 1, 0, 1, 0, 1});
    EXPECT_FALSE(panel()._aus->isPlaying());

    // The first save of a fresh install is number 0; the button goes, so it is saved once.
    EXPECT_FALSE(h().readPref("KCV").kind == ValueKind::Int);
    click("/HaramCanvas/RecoredPanel/saveButton");
    expectState({"save", 1, 0, 1, 0, 0});
    EXPECT_EQ(h().readPref("KCV").i, 1);
    EXPECT_TRUE(fs::exists(dataFile("Reored0.wav")));
    EXPECT_EQ(notice(), "RecordingSaved_Text");

    // Another recording takes the next number; a file that is already there keeps its number
    // and its sound.
    audio::testing::writeBytes(dataFile("Reored1.wav"), {'k', 'e', 'p', 't'});
    click("recoredButton");
    EXPECT_EQ(notice(), "");
    ASSERT_TRUE(h().wait(1));
    click("stopButton");
    click("/HaramCanvas/RecoredPanel/saveButton");
    EXPECT_EQ(h().readPref("KCV").i, 3);
    EXPECT_TRUE(fs::exists(dataFile("Reored2.wav")));
    EXPECT_EQ(audio::testing::readBytes(dataFile("Reored1.wav")).size(), 4u);
}

TEST_F(RecorderPanelTest, TheButtonRowReadsFromTheRightInArabicAndUrdu) {
    open(ramp(8000, 1));
    // Record comes first in reading order: left for English and Indonesian, right otherwise,
    // also when the language changes while the panel shows.
    const std::pair<int, float> languages[] = {{1, -220}, {0, 220}, {2, -220}, {3, 220}};
    for (const auto& [language, recordX] : languages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(h().set("SettingDataManeger.Language", language));
        ASSERT_TRUE(h().frames(1));
        EXPECT_EQ(h().read(kRow + "recoredButton.RectTransform.anchoredPosition").value.v.x, recordX);
        EXPECT_EQ(h().read(kRow + "playButton.RectTransform.anchoredPosition").value.v.x, -recordX);
        click("recoredButton");
        click("stopButton");
    }
}

TEST_F(RecorderPanelTest, NextTakesTheRiteOnAtSteps5And17AndOtherwiseOnlyCloses) {
    open(ramp(8000, 10));
    const std::string c = "/HaramCanvas/";
    struct Case {
        int step;
        std::vector<std::pair<std::string, bool>> after;
    };
    const Case cases[] = {
        {5,
         {{c + "RecoredPanel", false},
          {c + "SkipPanel2", false},
          {c + "ControlsPanel", false},
          {c + "ButtonsPanel", false},
          {"/Cameras/TpsCamera", true},
          {"/Cameras/VedioCamera", false},
          {c + "Maps/MapMaleEnglish", true}}},
        {17,
         {{c + "RecoredPanel", false},
          {c + "ControlsPanel", true},
          {c + "ButtonsPanel", true},
          {c + "SkipPanel2", true},
          {c + "Maps/MapMaleEnglish", false}}},
        // Anywhere else the panel only closes: nothing behind it changes.
        {0,
         {{c + "RecoredPanel", false},
          {c + "ControlsPanel", false},
          {c + "ButtonsPanel", true},
          {c + "SkipPanel2", true}}},
        {6,
         {{c + "RecoredPanel", false},
          {c + "ControlsPanel", false},
          {c + "ButtonsPanel", true},
          {c + "SkipPanel2", true}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        // The screen as a rite leaves it when it opens the panel.
        for (const auto& [path, value] : {std::pair{"ControlsPanel", false},
                                          {"Maps/MapMaleEnglish", false},
                                          {"ButtonsPanel", true},
                                          {"SkipPanel2", true},
                                          {"RecoredPanel", true}})
            ASSERT_TRUE(h().set(c + path + ".activeSelf", value));
        ASSERT_TRUE(h().frames(1));
        atStep(k.step);
        click("/HaramCanvas/RecoredPanel/nextButton");
        for (const auto& [path, want] : k.after) EXPECT_EQ(shown(path), want) << path;
    }
}

TEST_F(RecorderPanelTest, LeavingWhileRecordingEndsTheRecordingAndKeepsItToPlay) {
    open(ramp(8000, 10));
    click("recoredButton");
    ASSERT_TRUE(h().wait(2));
    atStep(0);
    click("/HaramCanvas/RecoredPanel/nextButton");
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(h().read("Mic.isRecordind").value.b);
    EXPECT_FALSE(h().read("Mic.isCommandToRecord").value.b);
    ASSERT_TRUE(panel().clipToVoice);
    EXPECT_NEAR(panel().clipToVoice->length(), 2.0, 0.05);
    // Nothing goes on recording unseen.
    ASSERT_TRUE(h().wait(61));
    EXPECT_TRUE(h().read("Mic.pausedClip").value.items.empty());
    // Opened again, the recording is there to play.
    ASSERT_TRUE(h().set(kPanel + ".activeSelf", true));
    ASSERT_TRUE(h().frames(1));
    EXPECT_TRUE(shown(kRow + "playButton"));
    click("playButton");
    EXPECT_TRUE(panel()._aus->isPlaying());
}

TEST_F(RecorderPanelTest, ARecordingStopsByItselfAtFifteenMinutesAndThePanelSaysSo) {
    boot(ramp(8000, 16 * 60), std::nullopt, std::nullopt, 0.05f);
    openRecorder();
    click("recoredButton");
    ASSERT_TRUE(h().wait(15 * 60 + 2));
    EXPECT_EQ(notice(), "RecordingLimit_Text");
    EXPECT_FALSE(shown(kRow + "stopButton"));
    EXPECT_TRUE(shown(kPanel + "/saveButton"));
    ASSERT_TRUE(panel().clipToVoice);
    EXPECT_NEAR(panel().clipToVoice->length(), 15 * 60, 0.1);
    EXPECT_FALSE(h().read("Mic.isRecordind").value.b);
}

TEST_F(RecorderPanelTest, WithoutAMicrophoneTheRecordButtonSaysSoAndStays) {
    open("");
    click("recoredButton");
    EXPECT_EQ(notice(), "NoMicrophone_Text");
    EXPECT_EQ(h().read(kPanel + "/RecorderNotice.Text.text").value.s.empty(), false);
    EXPECT_TRUE(shown(kRow + "recoredButton"));
    EXPECT_FALSE(shown(kRow + "stopButton"));
}

TEST_F(RecorderPanelTest, ASaveThatCannotBeWrittenTakesNoNumberAndCanBeTriedAgain) {
    open(ramp(8000, 10));
    click("recoredButton");
    ASSERT_TRUE(h().wait(2));
    click("stopButton");
    // No file may grow past a few bytes: the disk is as good as full.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    tight.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    click("/HaramCanvas/RecoredPanel/saveButton");
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(notice(), "RecordingNotSaved_Text");
    EXPECT_TRUE(shown(kPanel + "/saveButton"));
    EXPECT_EQ(h().read("RecordingDataManager.count").value.i, 0);
    EXPECT_TRUE(app::Mic::me->LoadFileNames().empty());
    for (const auto& e : fs::directory_iterator(dataFolder()))
        EXPECT_EQ(e.path().filename().string().find("Reored"), std::string::npos) << e.path();
    click("/HaramCanvas/RecoredPanel/saveButton");
    EXPECT_EQ(notice(), "RecordingSaved_Text");
    EXPECT_TRUE(fs::exists(dataFile("Reored0.wav")));
}

}  // namespace
}  // namespace qv::apptest
