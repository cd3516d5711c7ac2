// A panel laid out from the left: shown in Arabic or Urdu its children stand mirrored across
// its middle (a button at the left edge goes to the right edge, a centred one stays), shown in
// English or Indonesian they stand where they were laid out, whatever language it showed before.
#include <gtest/gtest.h>

#include "app/localisation/RightToLeftLayout.h"
#include "engine/ui/rect_transform.h"
#include "tests/app/localisation/localisation_test_world.h"

namespace qv::apptest {
namespace {

TEST_F(LocalisationTest, APanelReadsFromTheRightInArabicAndUrduAndFromTheLeftOtherwise) {
    GameObject* panel = inactive("Card");
    panel->AddComponent<ui::RectTransform>();
    auto* layout = panel->AddComponent<app::AutoLocalization::RightToLeftLayout>();
    auto child = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position) {
        auto* rect = world.createObject(name, &panel->transform())->AddComponent<ui::RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->anchoredPosition = position;
        return rect;
    };
    ui::RectTransform* back = child("Back", {0, 1}, {0, 1}, {0, 1}, {64, -64});
    ui::RectTransform* answer = child("Answer", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-388, -40});
    ui::RectTransform* strip = child("Strip", {0.1f, 0}, {0.4f, 1}, {0.25f, 0.5f}, {0, 10});
    ui::RectTransform* title = child("Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20});

    for (Languages language : {Languages::Arabic, Languages::English, Languages::Urdu, Languages::Indonesian}) {
        SCOPED_TRACE(static_cast<int>(language));
        settings->settingData.language = static_cast<int>(language);
        panel->SetActive(true);
        const bool mirrored = language == Languages::Arabic || language == Languages::Urdu;
        EXPECT_EQ(layout->mirrored(), mirrored);
        EXPECT_EQ(back->anchorMin, mirrored ? Vec2(1, 1) : Vec2(0, 1));
        EXPECT_EQ(back->pivot, mirrored ? Vec2(1, 1) : Vec2(0, 1));
        EXPECT_EQ(back->anchoredPosition, mirrored ? Vec2(-64, -64) : Vec2(64, -64));
        EXPECT_EQ(answer->anchoredPosition, mirrored ? Vec2(388, -40) : Vec2(-388, -40));
        EXPECT_NEAR(strip->anchorMin.x, mirrored ? 0.6f : 0.1f, 1e-6f);
        EXPECT_NEAR(strip->anchorMax.x, mirrored ? 0.9f : 0.4f, 1e-6f);
        EXPECT_NEAR(strip->pivot.x, mirrored ? 0.75f : 0.25f, 1e-6f);
        EXPECT_EQ(strip->anchorMax.y, 1.0f);
        EXPECT_EQ(title->anchoredPosition, Vec2(0, -20));
        panel->SetActive(false);
    }
}

}  // namespace
}  // namespace qv::apptest
