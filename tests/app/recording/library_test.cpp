// The list of the user's own recordings in the main scene, through the real program: one
// element per recording left in the catalogue, the empty text, a recording played in the
// element's place with its progress panel, deletion after a confirmation and what it leaves,
// the catalogue across a progress reset, and a recording saved in the Haram found back here.
#include <gtest/gtest.h>

#include "app/guidance/PlayerSoundPanelsHelper.h"
#include "app/recording/UserArabicVoicePlayer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "tests/app/recording/recording_app.h"

namespace qv::apptest {
namespace {

// These build on one another from top to bottom. kContent ends in a slash so that an element's
// name can follow it directly; where the Content object itself is meant, the path is kList +
// "/Content".
const std::string kList = "/MainCanvas/ArabicUserVoice";
const std::string kContent = kList + "/Content/";
const std::string kProgress = kContent + "UserProgress";

// Each test seeds files and preferences, boots, then opens the list. The accessors below reach
// into the running program, so they hold only after a boot.
class LibraryTest : public RecordingApp {
protected:
    // Starts from the main menu. The frame after each click lets its outcome show before the next
    // one is aimed. A failed ASSERT leaves only this helper, not the test that called it.
    void openList() {
        ASSERT_TRUE(h().click("/MainCanvas/MainMenuePanel/profileButton"));
        ASSERT_TRUE(h().frames(1));
        ASSERT_TRUE(h().click("ProfilePanel.arabicUserVoiceButton"));
        ASSERT_TRUE(h().frames(1));
    }
    void tap(const std::string& ref) {
        const scenario::Result r = h().click(ref);
        ASSERT_TRUE(r) << r.message;
        ASSERT_TRUE(h().frames(1));
    }
    GameObject* object(const std::string& path) { return app->world().findByPath(path); }
    // False for an object that doesn't exist as well as for a hidden one. Only the object's own
    // flag counts, not whether its parents are shown.
    bool shown(const std::string& path) { return object(path) && object(path)->activeSelf(); }
    // The object and its Text must both exist: unlike shown, this doesn't check.
    std::string text(const std::string& path) { return object(path)->GetComponent<ui::Text>()->text(); }
    // The captions of the list's elements, in the order shown.
    std::vector<std::string> captions() {
        std::vector<std::string> out;
        Transform& content = object(kList + "/Content")->transform();
        for (std::size_t i = 0; i < content.childCount(); ++i) {
            // The progress panel is a child of the same Content as the elements, so it is skipped
            // by name. Deleted or currently playing elements are inactive and drop out too.
            GameObject* child = content.GetChild(i)->gameObject();
            if (child->name != "UserProgress" && child->activeSelf()) out.push_back(text(child->path() + "/Caption"));
        }
        return out;
    }
    AudioSource& player() { return *app::UserArabicVoicePlayer::instance->audioSource; }
    app::PlayerSoundPanelsHelper& helper() { return *app::PlayerSoundPanelsHelper::instance; }
};

TEST_F(LibraryTest, AnElementForEachRecordingLeftInTheCatalogueInOrder) {
    // Numbers 0 to 3 were handed out and number 1 is marked deleted. Captions count from one, so
    // "Recording 2" is the one missing.
    bootWith("", {{"KCV", 4}, {"ADDFGHG1", 1}});
    openList();
    EXPECT_EQ(captions(), (std::vector<std::string>{"Recording 1", "Recording 3", "Recording 4"}));
    EXPECT_FALSE(shown(kList + "/NoRecordings_Text"));
    // The helper's list keeps a slot for each number handed out, so an index is always the
    // recording's number: slot 1 is null and slot 2 still belongs to number 2.
    ASSERT_EQ(helper().allUserElments.size(), 4u);
    EXPECT_FALSE(helper().allUserElments[1]);
    EXPECT_TRUE(helper().allUserElments[2]);
}

TEST_F(LibraryTest, TheEmptyTextStandsInForAListWithNothingInIt) {
    // Two ways to an empty list: no number was ever handed out, or both of the two are marked
    // deleted.
    const std::vector<std::vector<std::pair<std::string, int>>> catalogues = {
        {}, {{"KCV", 2}, {"ADDFGHG0", 1}, {"ADDFGHG1", 1}}};
    for (const auto& seed : catalogues) {
        SCOPED_TRACE(seed.size());
        bootWith("", seed);
        openList();
        EXPECT_TRUE(captions().empty());
        EXPECT_TRUE(shown(kList + "/NoRecordings_Text"));
        // Both go before the next pass boots again, the harness ahead of the app it drives.
        harness.reset();
        app.reset();
    }
}

TEST_F(LibraryTest, ARecordingPlaysInItsElementsPlaceWithItsProgress) {
    // Only number 2 has a file, three seconds long; numbers 0 and 1 are catalogue entries alone.
    saveRecording("Reored2.wav", 3);
    bootWith("", {{"KCV", 3}});
    openList();
    GameObject* element = object(kContent + "Element2");
    // Taken before playing, since the progress panel is to stand at this same index.
    const int place = element->transform().GetSiblingIndex();
    tap(kContent + "Element2/playButton");
    ASSERT_TRUE(h().frames(1));
    EXPECT_EQ(text(kProgress + "/Layout/fullTimeText"), "00:03");
    EXPECT_FALSE(element->activeSelf());
    EXPECT_TRUE(shown(kProgress));
    EXPECT_EQ(object(kProgress)->transform().GetSiblingIndex(), place);
    EXPECT_EQ(text(kProgress + "/Layout/nameText"), "Recording 3");
    EXPECT_EQ(player().clip->name(), "Reored2.wav");
    ASSERT_TRUE(h().wait(1));
    EXPECT_EQ(text(kProgress + "/Layout/progressTimeText"), "00:01");
    // Its buttons are lower than the list shows: the user scrolls down to them.
    app->ui().wheel({640, 330}, -20);
    ASSERT_TRUE(h().frames(1));
    auto* bar = object(kProgress + "/Layout/progressSlider")->GetComponent<ui::Slider>();
    // The slider runs in seconds, not as a fraction: 3 at the end, about 1 after the second
    // waited.
    EXPECT_FLOAT_EQ(bar->maxValue(), 3.0f);
    EXPECT_NEAR(bar->value(), 1.0, 0.05);

    tap(kProgress + "/Layout/pauseButton");
    EXPECT_TRUE(shown(kProgress + "/Layout/playButton"));
    EXPECT_FALSE(shown(kProgress + "/Layout/pauseButton"));
    const double pausedAt = player().time();
    ASSERT_TRUE(h().wait(0.5));
    // Exact, since a paused player mustn't move at all; the check after resuming allows for the
    // frame that tap runs.
    EXPECT_EQ(player().time(), pausedAt);
    tap(kProgress + "/Layout/playButton");
    EXPECT_TRUE(shown(kProgress + "/Layout/pauseButton"));
    EXPECT_FALSE(shown(kProgress + "/Layout/playButton"));
    EXPECT_TRUE(player().isPlaying());
    EXPECT_NEAR(player().time(), pausedAt, 0.05);

    tap(kProgress + "/Layout/closeButton");
    EXPECT_TRUE(element->activeSelf());
    EXPECT_FALSE(shown(kProgress));
    EXPECT_FALSE(player().isPlaying());
}

TEST_F(LibraryTest, ADeletionAsksFirstAndTheDeletedElementDoesNotComeBack) {
    saveRecording("Reored0.wav", 1);
    saveRecording("Reored2.wav", 1);
    bootWith("", {{"KCV", 3}});
    openList();
    tap(kContent + "Element2/deleteButton");
    EXPECT_TRUE(shown("/ConfirmationPanel/Dialog"));
    EXPECT_EQ(text("/ConfirmationPanel/Dialog/msgText"), "Delete this recording?");
    tap("/ConfirmationPanel/Dialog/noButton");
    EXPECT_TRUE(shown(kContent + "Element2"));
    // A mark never written is told by its kind, not by its number.
    EXPECT_FALSE(h().readPref("ADDFGHG2").kind == ValueKind::Int);

    tap(kContent + "Element2/deleteButton");
    tap("/ConfirmationPanel/Dialog/yesButton");
    EXPECT_EQ(h().readPref("ADDFGHG2").i, 1);
    EXPECT_FALSE(shown(kContent + "Element2"));
    EXPECT_TRUE(fs::exists(dataFile("Reored2.wav"))) << "the file stays; only the mark is set";
    // The count stays at 3 after a deletion, so number 2 isn't handed out again.
    EXPECT_EQ(h().readPref("KCV").i, 3);
    // Another recording played brings every element back but this one.
    tap(kContent + "Element0/playButton");
    EXPECT_FALSE(shown(kContent + "Element2"));
    // Element0 is hidden while it plays and Element2 is deleted, which leaves number 1 alone.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Recording 2"}));

    // Deleting the last ones shows the empty text at once.
    tap(kProgress + "/Layout/closeButton");
    // Closing the progress panel brought Element0 back, so its delete button can be tapped.
    // Element1 has no file, and its deletion works all the same.
    for (const char* n : {"Element0", "Element1"}) {
        tap(kContent + n + "/deleteButton");
        tap("/ConfirmationPanel/Dialog/yesButton");
    }
    EXPECT_TRUE(shown(kList + "/NoRecordings_Text"));
    EXPECT_EQ(h().readPref("KCV").i, 3);
}

TEST_F(LibraryTest, TheCatalogueOutlastsAProgressReset) {
    bootWith("", {{"KCV", 3}, {"ADDFGHG1", 1}, {"QP", 40}});
    ASSERT_TRUE(h().click("/MainCanvas/MainMenuePanel/profileButton"));
    ASSERT_TRUE(h().frames(1));
    tap("ProfilePanel.restButton");
    tap("/ConfirmationPanel/Dialog/yesButton");
    // Reset removes the key altogether rather than setting it to zero.
    EXPECT_FALSE(h().readPref("QP").kind == ValueKind::Int) << "the progress went";
    EXPECT_EQ(h().readPref("KCV").i, 3);
    EXPECT_EQ(h().readPref("ADDFGHG1").i, 1);
    // The profile panel is still open after the reset, so openList, which begins at the main menu,
    // isn't used.
    tap("ProfilePanel.arabicUserVoiceButton");
    EXPECT_EQ(captions(), (std::vector<std::string>{"Recording 1", "Recording 3"}));
}

TEST_F(LibraryTest, ARecordingSavedInTheHaramIsInTheListBackInTheMainScene) {
    boot(ramp(8000, 10));
    openRecorder();
    // The empty entry is no button: it marks the two seconds of recording between the record and
    // stop clicks.
    for (const char* button : {"ButtonRow/recoredButton", "", "ButtonRow/stopButton", "saveButton"}) {
        if (!*button) {
            ASSERT_TRUE(h().wait(2));
            continue;
        }
        ASSERT_TRUE(h().click("/HaramCanvas/RecoredPanel/" + std::string(button)));
        ASSERT_TRUE(h().frames(1));
    }
    ASSERT_TRUE(h().call("GameSceneManager.OpenScene", {scenario::Literal("MainScne")}));
    // The scene change takes time, so the test waits up to five seconds for the main menu to exist
    // before clicking in it.
    ASSERT_TRUE(h().waitUntil("UIMainMenueReferene", "!=", scenario::Literal::none(), 5));
    ASSERT_TRUE(h().frames(1));
    openList();
    // The first save in a fresh folder is number 0, shown as "Recording 1" and found at Element0.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Recording 1"}));
    tap(kContent + "Element0/playButton");
    ASSERT_TRUE(h().frames(1));
    EXPECT_EQ(text(kProgress + "/Layout/fullTimeText"), "00:02");
    EXPECT_TRUE(player().isPlaying());
}

}  // namespace
}  // namespace qv::apptest
