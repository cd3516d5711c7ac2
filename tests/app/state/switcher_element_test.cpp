// The switcher: stepping through its names with wrap-around at both ends, the event after every
// step, the label in the UI language, and lists or positions that would read past the end of
// the names.
#include <gtest/gtest.h>

#include "app/state/panels/SwitcherElement.h"
#include "tests/app/state/main_scene_test_world.h"

namespace qv::apptest {
namespace {

class SwitcherTest : public MainSceneTest {
protected:
    SwitcherTest() {
        GameObject* holder = inactive("Holder");
        s = switcher(holder, "Switcher", {"A", "B", "C"});
        s->SwitchEvent.AddListener([this] { ++events; });
        holder->SetActive(true);
        frames(1);
    }

    Ref<app::SwitcherElement> s;
    int events = 0;
};

TEST_F(SwitcherTest, StepsWrapAtBothEndsAndRaiseTheEventAfterEachStep) {
    const struct {
        int from;
        const char* button;
        int index;
        const char* shown;
    } cases[] = {
        {2, "Next", 0, "A"},      // past the last: the first
        {0, "Previous", 2, "C"},  // before the first: the last
        {0, "Next", 1, "B"},
        {1, "Previous", 0, "A"},
    };
    int expectedEvents = 0;
    for (const auto& c : cases) {
        s->index = c.from;
        ASSERT_TRUE(h.click(std::string("/Holder/Switcher/") + c.button));
        EXPECT_EQ(s->index, c.index) << c.from << " " << c.button;
        EXPECT_EQ(s->text->text(), c.shown) << c.from << " " << c.button;
        EXPECT_EQ(events, ++expectedEvents);
    }
}

TEST_F(SwitcherTest, ShowingAPositionLeavesTheIndexAndNoPositionOutsideTheNamesIsRead) {
    s->index = 1;
    s->SetIndex(2);
    EXPECT_EQ(s->text->text(), "C");
    EXPECT_EQ(s->index, 1);

    log::Capture cap;
    s->index = 5;  // a stored setting that the names do not cover
    s->SetIndex();
    EXPECT_EQ(s->text->text(), "C");
    EXPECT_TRUE(cap.containsError("no name at position 5 of 3"));
    s->NextButtonClick();  // stepping brings it back into the names
    EXPECT_EQ(s->text->text(), "A");
    s->index = 7;
    s->PreviousButtonClicked();
    EXPECT_EQ(s->text->text(), "C");

    s->switcherNmaes.clear();
    const int before = events;
    s->NextButtonClick();
    s->PreviousButtonClicked();
    EXPECT_EQ(events, before);
    EXPECT_TRUE(cap.containsError("has no names to switch between"));
}

TEST_F(SwitcherTest, NamesAreWordKeysShownInTheUiLanguageFollowingItsChanges) {
    GameObject* holder = inactive("Keyed");
    Ref<app::SwitcherElement> keyed = switcher(holder, "Switcher", {"Off_Text", "On_Text", "Missing_Text"});
    holder->SetActive(true);
    keyed->index = 1;
    const struct {
        int language;
        std::string shown;
    } cases[] = {{1, "On"}, {2, "Aktif"}, {3, "چالو"}, {0, "تشغيل"}};
    for (const auto& c : cases) {
        settings->Language(c.language);
        EXPECT_EQ(keyed->text->text(), c.shown) << c.language;
    }
    keyed->SetIndex(2);
    EXPECT_EQ(keyed->text->text(), "Missing_Text") << "a key without a meaning shows as itself";
    // A switcher that is gone hears no more of the language.
    world.DestroyImmediate(holder);
    settings->Language(1);
}

}  // namespace
}  // namespace qv::apptest
