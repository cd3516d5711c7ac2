// The save notice with the panels the user changes things in and a real store on disk: while
// another program holds the store, or the disk is full, what he typed and chose stays on screen
// and in memory, he is told it is not saved yet, and told again once it is; a quit whose last
// attempt fails waits until he has been told; a store that saves at once says nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <thread>

#include "app/state/SaveNotice.h"
#include "app/state/panels/ProfilePanel.h"
#include "engine/core/quit.h"
#include "tests/app/state/main_scene_test_world.h"
#include "tests/engine/services/files/temp_folder.h"
#include "tests/engine/services/prefs/fault_vfs.h"

namespace qv::apptest {
namespace {

using namespace std::chrono_literals;

// Another program with the store open and a write transaction begun on it.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& folder) {
        sqlite3_open((folder + "/prefs.sqlite3").c_str(), &db_);
        holding = sqlite3_exec(db_, "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('other', 1);", nullptr, nullptr,
                               nullptr) == SQLITE_OK;
    }
    ~OtherProgram() {
        letGo();
        sqlite3_close(db_);
    }
    void letGo() {
        if (holding) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        holding = false;
    }
    bool holding = false;

private:
    sqlite3* db_ = nullptr;
};

class SaveNoticeTest : public MainSceneTest {
protected:
    SaveNoticeTest() {
        GameObject* root = inactive("SaveNotice");
        notice = root->AddComponent<app::SaveNotice>();
        GameObject* banner = world.createObject("Notice", &root->transform(), false);
        notice->noticePanel = Ref<GameObject>(banner);
        using N = app::SaveNotice;
        for (auto [field, key] : {std::pair{&N::notSavedYetText, "ChangesNotSavedYet_Text"},
                                  {&N::savedText, "ChangesSaved_Text"},
                                  {&N::cannotSaveText, "ChangesCannotBeSaved_Text"},
                                  {&N::notSavedAtExitText, "ChangesNotSavedAtExit_Text"}})
            notice->*field = Ref<GameObject>(world.createObject(key, &banner->transform(), false));
        root->SetActive(true);
    }
    ~SaveNoticeTest() override {
        prefs::global().openInMemory();
        clearQuitRequest();
    }

    // The key of the message on show; empty when the notice is hidden.
    std::string shown() const {
        GameObject* message = notice->shown();
        return message ? message->name : "";
    }
    // Frames until the notice shows `key`, with real time passing between them: the store's
    // writer keeps the clock of the disk, whatever the frames' simulated one.
    bool framesUntilShown(const std::string& key) {
        for (int i = 0; i < 200 && shown() != key; ++i) {
            frames(1);
            std::this_thread::sleep_for(10ms);
        }
        return shown() == key;
    }

    app::SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, ChangesTheStoreCannotTakeYetStayAreToldOfAndAreSavedOnceItCan) {
    const ProfileSlot profile = makeProfilePanel();
    const struct {
        const char* trouble;
        bool busy;  // otherwise the disk is full
        const char* name;
        int language;
    } cases[] = {{"another program holds the store", true, "Sara", 1}, {"the disk is full", false, "Aminah", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trouble);
        testing::TempFolder dir;
        testing::FaultVfs vfs;
        ASSERT_TRUE(prefs::openGlobal(dir.path()));
        profile.root->SetActive(true);
        frames(1);
        ASSERT_TRUE(h.type("/ProfilePanel/name", "Ali"));
        ASSERT_TRUE(prefs::global().flush());
        frames(1);
        EXPECT_EQ(shown(), "") << "a store that saves at once says nothing";

        std::optional<OtherProgram> other;
        if (c.busy) {
            other.emplace(dir.path());
            ASSERT_TRUE(other->holding);
        } else {
            vfs.failAt(testing::Fault::Write, 1, SQLITE_FULL, true);
        }
        ASSERT_TRUE(h.type("/ProfilePanel/name", c.name));
        ASSERT_TRUE(h.click("/ProfilePanel/app/Next"));
        EXPECT_TRUE(framesUntilShown("ChangesNotSavedYet_Text"));
        // What he did stands, on screen and for every reader.
        EXPECT_EQ(profile.panel->nameInputField->text(), c.name);
        EXPECT_EQ(prefs::global().getString("KeN"), c.name);
        EXPECT_EQ(settings->Language(), c.language);

        if (other)
            other->letGo();
        else
            vfs.clear();
        EXPECT_TRUE(framesUntilShown("ChangesSaved_Text"));
        runFor(notice->showSeconds + 0.1);
        EXPECT_EQ(shown(), "");
        ASSERT_TRUE(prefs::global().close());
        other.reset();

        // The next start of the app finds it all.
        prefs::Store next;
        ASSERT_TRUE(next.open(dir.path()));
        EXPECT_EQ(next.getString("KeN"), c.name);
        EXPECT_EQ(next.getInt("L", -1), c.language);
        EXPECT_EQ(next.getInt("GV", -1), 1);
        profile.root->SetActive(false);
    }
}

TEST_F(SaveNoticeTest, AQuitWhoseLastAttemptFailsWaitsUntilTheUserIsTold) {
    for (const bool letsGo : {false, true}) {
        SCOPED_TRACE(letsGo ? "the other program lets go while the user reads" : "the other program holds on");
        testing::TempFolder dir;
        ASSERT_TRUE(prefs::openGlobal(dir.path()));
        OtherProgram other(dir.path());
        ASSERT_TRUE(other.holding);
        settings->Language(3);
        log::Capture capture;
        requestQuit();
        frames(1);
        EXPECT_FALSE(quitRequested()) << "the app stays up to say it";
        EXPECT_EQ(shown(), "ChangesNotSavedAtExit_Text");

        if (letsGo) {
            other.letGo();
            for (int i = 0; i < 100 && !quitRequested(); ++i) {
                frames(1);
                std::this_thread::sleep_for(10ms);
            }
            EXPECT_TRUE(quitRequested()) << "saved after all: the app goes at once";
            EXPECT_TRUE(prefs::global().close());
        } else {
            runFor(notice->showSeconds);
            EXPECT_TRUE(quitRequested());
            EXPECT_FALSE(prefs::global().close(50ms));
            EXPECT_TRUE(capture.containsError("Preferences lost"));
            EXPECT_TRUE(capture.containsError("\"L\""));
        }
        clearQuitRequest();
        prefs::global().openInMemory();
        frames(1);
    }
}

}  // namespace
}  // namespace qv::apptest
