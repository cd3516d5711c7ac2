// A row of controls laid out for English and Indonesian reads from the right in Arabic and
// Urdu: each child's place is mirrored about the row's middle while the UI language is written
// right to left, and given back when it is not, also when the language changes while the row
// shows; a child's icon, a child label's alignment and a child slider's direction turn with it.
#include <gtest/gtest.h>

#include "app/localisation/RightToLeftRow.h"
#include "app/state/SaveManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/ui/icon.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {
namespace {

class RightToLeftRowTest : public AppWorldTest {
protected:
    RightToLeftRowTest() {
        spawn<app::SaveManager>("Save");
        settings = spawn<app::SettingDataManeger>("Settings");
        frames(1);
        rowObject = inactive("Row");
        row = rowObject->AddComponent<app::RightToLeftRow>();
        // Pinned to the bottom-left corner, and a button right of the middle.
        corner = child("Corner", {0, 0}, {0.25f, 0}, {0, 0}, {64, 64});
        button = child("Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {256, -126});
        // A back arrow in the corner, and a caption at the start of the line on the button.
        icon = corner->gameObject()->AddComponent<ui::Icon>();
        icon->setIcon("back");
        caption = button->gameObject()->AddComponent<ui::Text>();
        caption->alignment = ui::TextAnchor::LowerLeft;
        // A progress bar across the middle.
        bar = child("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20})->gameObject()->AddComponent<ui::Slider>();
    }

    ui::RectTransform* child(const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 at) {
        auto* rect = inactive(name, rowObject)->AddComponent<ui::RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->anchoredPosition = at;
        rect->gameObject()->SetActive(true);
        return rect;
    }

    void expectAuthored() {
        EXPECT_FALSE(row->mirrored());
        EXPECT_EQ(corner->anchorMin, Vec2(0, 0));
        EXPECT_EQ(corner->anchorMax, Vec2(0.25f, 0));
        EXPECT_EQ(corner->pivot, Vec2(0, 0));
        EXPECT_EQ(corner->anchoredPosition, Vec2(64, 64));
        EXPECT_EQ(button->anchoredPosition, Vec2(256, -126));
        EXPECT_FALSE(icon->mirrored);
        EXPECT_EQ(caption->alignment, ui::TextAnchor::LowerLeft);
        EXPECT_FALSE(bar->mirrored);
    }
    void expectMirrored() {
        EXPECT_TRUE(row->mirrored());
        EXPECT_EQ(corner->anchorMin, Vec2(0.75f, 0));
        EXPECT_EQ(corner->anchorMax, Vec2(1, 0));
        EXPECT_EQ(corner->pivot, Vec2(1, 0));
        EXPECT_EQ(corner->anchoredPosition, Vec2(-64, 64));
        EXPECT_EQ(button->anchoredPosition, Vec2(-256, -126));
        EXPECT_EQ(button->anchorMin, Vec2(0.5f, 0.5f));
        EXPECT_TRUE(icon->mirrored);
        EXPECT_EQ(caption->alignment, ui::TextAnchor::LowerRight);
        EXPECT_TRUE(bar->mirrored);
    }

    app::SettingDataManeger* settings = nullptr;
    GameObject* rowObject = nullptr;
    app::RightToLeftRow* row = nullptr;
    ui::RectTransform* corner = nullptr;
    ui::RectTransform* button = nullptr;
    ui::Icon* icon = nullptr;
    ui::Text* caption = nullptr;
    ui::Slider* bar = nullptr;
};

TEST_F(RightToLeftRowTest, EachLanguageGetsItsDirectionWhenTheRowIsShown) {
    const struct {
        int language;
        bool mirrored;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        settings->settingData.language = c.language;
        rowObject->SetActive(true);
        if (c.mirrored)
            expectMirrored();
        else
            expectAuthored();
        rowObject->SetActive(false);
    }
}

TEST_F(RightToLeftRowTest, AChangeOfLanguageWhileTheRowShowsTurnsItRound) {
    settings->settingData.language = 1;
    rowObject->SetActive(true);
    expectAuthored();
    settings->Language(3);
    expectMirrored();
    settings->Language(2);
    expectAuthored();
    // Hidden, it no longer listens; shown again, it catches up.
    rowObject->SetActive(false);
    settings->Language(0);
    expectAuthored();
    rowObject->SetActive(true);
    expectMirrored();
}

}  // namespace
}  // namespace qv::apptest
