// The single action button: ActiveButton shows or hides it and always replaces the callback.
#include <gtest/gtest.h>

#include "app/common/ShowPanel.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {
namespace {

using app::ShowPanel;

class ShowPanelTest : public AppWorldTest {
protected:
    ShowPanelTest() {
        GameObject* panel = inactive("ShowPanel");
        button = inactive("Button", panel)->AddComponent<ui::Button>();
        button->gameObject()->SetActive(true);
        shower = panel->AddComponent<ShowPanel>();
        shower->showButton = Ref<ui::Button>(button);
        panel->SetActive(true);
    }
    ui::Button* button;
    ShowPanel* shower;
    int first = 0;
    int second = 0;
};

TEST_F(ShowPanelTest, ClickCallsTheCurrentCallbackAndLeavesTheButtonShown) {
    ASSERT_EQ(ShowPanel::instnce.get(), shower);
    ShowPanel::instnce->ActiveButton(true, [this] { ++first; });
    ASSERT_TRUE(button->click());
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    shower->ActiveButton(true, [this] { ++second; });
    button->click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ShowPanelTest, HidingStillReplacesTheStoredCallback) {
    shower->ActiveButton(true, [this] { ++first; });
    shower->ActiveButton(false, [this] { ++second; });
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_FALSE(button->click());  // a hidden button takes no click
    ASSERT_TRUE(shower->showClick);
    shower->showClick();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ShowPanelTest, AnEmptyButtonSlotIsReportedAndNothingBreaks) {
    log::Capture cap;
    GameObject* o = inactive("Broken");
    auto* broken = o->AddComponent<ShowPanel>();
    o->SetActive(true);
    EXPECT_TRUE(cap.containsError("showButton"));
    broken->ActiveButton(true, [this] { ++first; });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(ShowPanel::instnce.get(), broken);  // the last one created is published
}

TEST_F(ShowPanelTest, HidingAButtonThatHasGoneSaysNothingShowingItSaysSo) {
    // As when the scene unloads under a pilgrim standing in a volume: the button goes first.
    world.DestroyImmediate(button->gameObject());
    log::Capture cap;
    shower->ActiveButton(false, [this] { ++first; });
    EXPECT_TRUE(cap.lines().empty());
    shower->ActiveButton(true, [this] { ++first; });
    EXPECT_TRUE(cap.containsError("showButton"));
    EXPECT_EQ(first, 0);
}

}  // namespace
}  // namespace qv::apptest
