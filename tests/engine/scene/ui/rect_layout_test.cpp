// Rectangles from anchors, through the hierarchy from the canvas down, and the vertical list
// that stacks its rows in sibling order inside a scrolling view.
#include <string>
#include <vector>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace qv::ui::test {
namespace {

// Compares computed rectangles with hand-worked ones, allowing a thousandth of a canvas unit in x,
// y, width and height. Coordinates have y growing upwards, and x and y name the lower-left corner.
// The anchor arithmetic is checked first on bare numbers, then through nested objects, where
// canvasRect() shows a change without a frame being run. The list tests differ: rows are placed by
// layout->rebuild() or by world.frame(), so their expectations come after one of these has run.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST(RectInParent, AnchorsPivotPositionAndSize) {
    const Rect screen{0, 0, 1920, 1080};
    struct Case {
        const char* name;
        Rect parent;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // The size is the anchors' span of the parent plus `size`; the pivot point lies between the
    // anchors at the pivot's fraction, plus `position`. In the last case the anchors stand at x =
    // 200 and 400, so the width is 200 + 0, the pivot point is 300 + 10 = 310 and the left edge is
    // 310 - 100 = 210.
    const Case cases[] = {
        {"centred", screen, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {910, 490, 100, 100}},
        {"fills the parent", screen, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, screen},
        {"stretched with margins", screen, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 1900, 1040}},
        {"top-left corner", screen, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 50}, {10, 1020, 200, 50}},
        {"bottom-right corner", screen, {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {100, 40}, {1815, 5, 100, 40}},
        {"bar along the top", screen, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {0, 1000, 1920, 80}},
        {"stretched across, pivot at the left",
         screen,
         {0, .5f},
         {1, .5f},
         {0, .5f},
         {20, 0},
         {-100, 60},
         {20, 510, 1820, 60}},
        {"in a parent away from the origin",
         {100, 50, 400, 200},
         {.25f, .5f},
         {.75f, .5f},
         {.5f, .5f},
         {10, 0},
         {0, 30},
         {210, 135, 200, 30}},
    };
    for (const Case& c : cases) {
        // Failures are raised inside expectRect, on the same few lines for every case, so the
        // trace is what tells which case failed.
        SCOPED_TRACE(c.name);
        expectRect(rectInParent(c.parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size), c.expected);
    }
}

class RectLayoutTest : public UiTest {};

TEST_F(RectLayoutTest, RectanglesComposeFromTheCanvasDown) {
    GameObject* panel = uiObject("Panel");
    auto* pr = panel->GetComponent<RectTransform>();
    pr->anchorMin = {0, 0};
    pr->anchorMax = {1, 1};
    pr->sizeDelta = {-200, -100};
    // An object without a RectTransform passes its parent's rectangle on.
    GameObject* group = world.createObject("Group", &panel->transform());
    GameObject* button = uiObject("Button", group);
    auto* br = button->GetComponent<RectTransform>();
    // Pinned by its top-left corner to the panel's: the panel's top edge is at 50 + 980 = 1030, so
    // an 80-high button starts at y = 950.
    br->anchorMin = br->anchorMax = br->pivot = {0, 1};
    br->sizeDelta = {300, 80};

    expectRect(pr->canvasRect(), {100, 50, 1720, 980});
    expectRect(br->canvasRect(), {100, 950, 300, 80});
    canvas->setReferenceResolution({1080, 1920});
    // The panel is now 880x1820 with its top at 50 + 1820 = 1870, which puts the button at 1870 -
    // 80 = 1790. The left margin of 100 does not depend on the canvas width.
    expectRect(br->canvasRect(), {100, 1790, 300, 80});

    log::Capture cap;
    // One zero component is enough to refuse the whole value: the error is logged and the earlier
    // resolution stays in force.
    canvas->setReferenceResolution({0, 1080});
    EXPECT_TRUE(cap.containsError("Canvas on /Canvas: the reference resolution must be positive"));
    EXPECT_EQ(canvas->referenceResolution(), Vec2(1080, 1920));
    // Outside every canvas there is nothing to lay out in.
    GameObject* loose = world.createObject("Loose");
    // The parent rectangle counts as empty at the origin, so the default 100x100 size centred on
    // it starts at -50.
    expectRect(loose->AddComponent<RectTransform>()->canvasRect(), {-50, -50, 100, 100});
}

// Content hanging from the canvas top with three rows 40, 60 and 30 high. The constructor does not
// lay them out; each test does that itself.
class ListTest : public UiTest {
protected:
    ListTest() {
        GameObject* content = uiObject("content");
        contentRect = content->GetComponent<RectTransform>();
        contentRect->anchorMin = {0, 1};
        contentRect->anchorMax = {1, 1};
        contentRect->pivot = {.5f, 1};
        contentRect->sizeDelta = {-1520, 0};  // 400 wide, at the top of the canvas
        layout = content->AddComponent<VerticalLayoutGroup>();
        // The order is left, right, top, bottom, as the expected positions show: rows start 20
        // below the top, and 5 is added after the last one.
        layout->padding = RectOffset{10, 10, 20, 5};
        layout->spacing = 4;
        layout->fitHeightToChildren = true;
        for (auto [name, height] : {std::pair{"Reored1", 40.0f}, {"Reored2", 60.0f}, {"Reored3", 30.0f}}) {
            GameObject* row = uiObject(name, content);
            // Only the height survives layout. The width of 100 gives way to the content's 400
            // less 10 of padding on each side, 380.
            row->GetComponent<RectTransform>()->sizeDelta = {100, height};
            rows.push_back(row);
        }
    }
    // The distance of each row's top edge below the top of the canvas, in sibling order.
    std::vector<std::pair<std::string, float>> tops() const {
        // Subtracting from 1080 turns upward y into a distance from the top, which holds as long
        // as the canvas keeps its 1920x1080 reference resolution.
        std::vector<std::pair<std::string, float>> out;
        for (const auto& child : contentRect->gameObject()->children())
            if (child->activeSelf())
                out.emplace_back(child->name, 1080 - child->GetComponent<RectTransform>()->canvasRect().yMax());
        return out;
    }
    RectTransform* contentRect = nullptr;
    VerticalLayoutGroup* layout = nullptr;
    std::vector<GameObject*> rows;
};

TEST_F(ListTest, RowsStackInSiblingOrderAndFollowAReorder) {
    layout->rebuild();
    using Tops = std::vector<std::pair<std::string, float>>;
    // Each top is the previous top plus that row's height and the spacing: 20 + 40 + 4 = 64, then
    // 64 + 60 + 4 = 128.
    EXPECT_EQ(tops(), (Tops{{"Reored1", 20}, {"Reored2", 64}, {"Reored3", 128}}));
    expectRect(rows[0]->GetComponent<RectTransform>()->canvasRect(), {770, 1020, 380, 40});
    EXPECT_NEAR(contentRect->canvasRect().height, 20 + 40 + 4 + 60 + 4 + 30 + 5, 1e-3f);

    // Moved to the front during a frame: in place after that frame's callbacks.
    rows[2]->transform().SetSiblingIndex(0);
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(tops(), (Tops{{"Reored3", 20}, {"Reored1", 54}, {"Reored2", 98}}));

    // A hidden row leaves no gap.
    rows[0]->SetActive(false);
    world.frame(1.0f / 60.0f);
    // The hidden row takes its spacing with it: 20 + 30 + 4 = 54, and the height below counts one
    // gap instead of two.
    EXPECT_EQ(tops(), (Tops{{"Reored3", 20}, {"Reored2", 54}}));
    EXPECT_NEAR(contentRect->canvasRect().height, 20 + 30 + 4 + 60 + 5, 1e-3f);
}

TEST_F(ListTest, ScrollPositionMovesTheContentInItsViewport) {
    // A 100-high window at the top of the canvas over the 163-high list.
    GameObject* view = uiObject("Scroll View");
    auto* vr = view->GetComponent<RectTransform>();
    vr->anchorMin = {0, 1};
    vr->anchorMax = {1, 1};
    vr->pivot = {.5f, 1};
    vr->sizeDelta = {0, 100};
    // Passing false keeps the anchored values as they were set, so the content now hangs from the
    // view's top edge.
    contentRect->gameObject()->transform().SetParent(&view->transform(), false);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = contentRect;
    // Needed before scrolling: it gives the content its height of 163, and so the 63 units that
    // overflow the view.
    layout->rebuild();

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->setVerticalNormalizedPosition(0.0f);
    // Position 0 is the end of the list, where the lower edges of content and view meet.
    EXPECT_NEAR(contentRect->canvasRect().y, vr->canvasRect().y, 1e-3f);
    scroll->setVerticalNormalizedPosition(0.5f);
    // Halfway, the content has moved up by half the overflow, 63 / 2 = 31.5.
    EXPECT_NEAR(contentRect->canvasRect().yMax() - vr->canvasRect().yMax(), 31.5f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    scroll->setVerticalNormalizedPosition(7.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    log::Capture cap;
    scroll->content.reset();
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_TRUE(cap.containsError("ScrollRect on /Canvas/Scroll View: has no content to scroll"));
}

}  // namespace
}  // namespace qv::ui::test
