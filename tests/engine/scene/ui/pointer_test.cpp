// Pointers on the UI as a user meets them: a press and a release over a button's drawn centre
// click it, anywhere else they do not; a hidden panel's buttons cannot be clicked; of two
// overlapping buttons the one drawn on top gets the click; a drag on a list scrolls it instead
// of clicking; the on-screen stick holds the walking axes with the keys, and a backdrop over the
// view lets go of both. No window is needed: the pointer reads the same drawn tree the renderer draws.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_input.h"
#include "tests/engine/scene/ui/ui_builder.h"

namespace qv::ui {
namespace {

constexpr PixelSize kWindow{1280, 720};

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        input.setScreen(kWindow);
        canvas = ui.canvas();
    }

    // Where a button is drawn, in window pixels.
    PixelRect drawnBox(const GameObject* o) {
        const UiTree tree = buildUiTree(world, kWindow);
        for (const UiNode& n : tree.nodes)
            if (n.object == o) return n.box;
        ADD_FAILURE() << o->name << " is not drawn";
        return {};
    }
    void tap(Vec2 at) {
        input.pointer({PointerPhase::Down, at, 0, true});
        input.pointer({PointerPhase::Up, at, 0, false});
    }
    int* counter(Button* b) {
        clicks.push_back(std::make_unique<int>(0));
        int* c = clicks.back().get();
        b->onClick.AddListener([c] { ++*c; });
        return c;
    }

    World world;
    test::UiBuilder ui{world};
    UiInput input{world};
    GameObject* canvas = nullptr;
    std::vector<std::unique_ptr<int>> clicks;
};

TEST_F(PointerTest, ATapOnTheDrawnCentreClicksTheButtonAndATapBesideItDoesNot) {
    Button* start = ui.button("Start", canvas, {300, -200}, {400, 140}, "Start");
    int* n = counter(start);
    const PixelRect box = drawnBox(start->gameObject());
    // 1920x1080 canvas units in a 1280x720 window: two thirds of a unit per pixel.
    EXPECT_FLOAT_EQ(box.width, 400 * 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(box.center().x, (960 + 300) * 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(box.center().y, (540 + 200) * 2.0f / 3.0f);

    tap(box.center());
    EXPECT_EQ(*n, 1);
    tap({box.x - 4, box.center().y});
    tap({box.center().x, box.y + box.height + 4});
    EXPECT_EQ(*n, 1);
}

TEST_F(PointerTest, PressOnOneButtonAndReleaseElsewhereClicksNothing) {
    Button* a = ui.button("A", canvas, {-300, 0}, {400, 140}, "A");
    Button* b = ui.button("B", canvas, {300, 0}, {400, 140}, "B");
    int* na = counter(a);
    int* nb = counter(b);
    input.pointer({PointerPhase::Down, drawnBox(a->gameObject()).center(), 0, true});
    input.pointer({PointerPhase::Move, drawnBox(b->gameObject()).center(), 0, true});
    input.pointer({PointerPhase::Up, drawnBox(b->gameObject()).center(), 0, false});
    EXPECT_EQ(*na + *nb, 0);
}

TEST_F(PointerTest, AHiddenPanelsButtonCannotBeClicked) {
    GameObject* panel = ui.fill("SettingPanel", canvas, /*active=*/false);
    Button* back = ui.button("backButton", panel, {0, 0}, {400, 140}, "Back");
    int* n = counter(back);
    const PixelRect box = drawnBox(canvas);  // the button would sit in the middle of the window
    tap(box.center());
    EXPECT_EQ(*n, 0);
    EXPECT_FALSE(hitTest(buildUiTree(world, kWindow), box.center()).control);

    panel->SetActive(true);
    tap(box.center());
    EXPECT_EQ(*n, 1);
}

TEST_F(PointerTest, TheTopMostOfTwoOverlappingButtonsGetsTheClick) {
    Button* under = ui.button("Under", canvas, {0, 0}, {600, 200}, "Under");
    Button* over = ui.button("Over", canvas, {100, 0}, {300, 140}, "Over");
    int* nu = counter(under);
    int* no = counter(over);
    tap(drawnBox(over->gameObject()).center());
    EXPECT_EQ(*no, 1);
    EXPECT_EQ(*nu, 0);

    // Sibling order is drawing order: moved first, the small button is drawn beneath.
    over->transform().SetAsFirstSibling();
    tap(drawnBox(over->gameObject()).center());
    EXPECT_EQ(*no, 1);
    EXPECT_EQ(*nu, 1);
}

TEST_F(PointerTest, ADialogsBackdropKeepsClicksFromTheMenuBeneath) {
    Button* menu = ui.button("ummraButton", canvas, {0, 0}, {600, 140}, "Umrah");
    int* n = counter(menu);
    GameObject* dialog = ui.fill("MessageExitPanel", canvas);
    ui.image(dialog, Color{0.06f, 0.08f, 0.09f, 0.55f});
    tap(drawnBox(menu->gameObject()).center());
    EXPECT_EQ(*n, 0);
}

TEST_F(PointerTest, ANoticeOverTheScreenLetsTapsThroughToTheButtonBeneath) {
    ui::Button* back = ui.button("backButton", canvas, {0, 0}, {400, 140}, "Back");
    int* n = counter(back);
    GameObject* notice = ui.fill("Notice", canvas);
    ui::Image* banner = ui.image(notice, Color{0.06f, 0.08f, 0.09f, 0.55f});
    banner->catchesPointer = false;
    tap(drawnBox(back->gameObject()).center());
    EXPECT_EQ(*n, 1);
    banner->catchesPointer = true;
    tap(drawnBox(back->gameObject()).center());
    EXPECT_EQ(*n, 1);
}

TEST_F(PointerTest, ANonInteractableButtonIsNotClickedButStillCatchesThePointer) {
    Button* under = ui.button("Under", canvas, {0, 0}, {600, 200}, "");
    Button* off = ui.button("Off", canvas, {0, 0}, {300, 140}, "Off");
    off->interactable = false;
    int* nu = counter(under);
    int* no = counter(off);
    tap(drawnBox(off->gameObject()).center());
    EXPECT_EQ(*no + *nu, 0);
}

TEST_F(PointerTest, ADragOnAListScrollsItAndClicksNoRow) {
    GameObject* list = ui.box("List", canvas, {0, 0}, {600, 400});
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = ui.box("Content", list, {0, 0}, {600, 1200});
    auto* rt = content->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1.0f};
    scroll->content = rt;
    Button* row = ui.button("Row0", content, {0, -20}, {600, 140}, "Row");
    auto* rowRt = row->gameObject()->GetComponent<RectTransform>();
    rowRt->anchorMin = rowRt->anchorMax = rowRt->pivot = {0.5f, 1.0f};
    int* n = counter(row);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    const Vec2 at = drawnBox(row->gameObject()).center();
    input.pointer({PointerPhase::Down, at, 0, true});
    input.pointer({PointerPhase::Move, at - Vec2(0, 100), 0, true});
    input.pointer({PointerPhase::Move, at - Vec2(0, 200), 0, true});
    input.pointer({PointerPhase::Up, at - Vec2(0, 200), 0, false});
    EXPECT_EQ(*n, 0);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);

    // The wheel scrolls back up, and no further than the top.
    for (int i = 0; i < 20; ++i) input.wheel(at, 1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(PointerTest, ADragOnASliderMovesItBetweenABeginAndAnEndOfTheDrag) {
    GameObject* o = ui.box("TimeLine", canvas, {0, 0}, {1000, 80});
    auto* slider = o->AddComponent<Slider>();
    std::vector<std::string> events;
    slider->onBeginDrag.AddListener([&] { events.push_back("begin at " + std::to_string(slider->value())); });
    slider->onValueChanged.AddListener([&](float v) { events.push_back("value " + std::to_string(v)); });
    slider->onEndDrag.AddListener([&] { events.push_back("end at " + std::to_string(slider->value())); });
    const PixelRect box = drawnBox(o);
    input.pointer({PointerPhase::Down, {box.x + box.width * 0.25f, box.center().y}, 0, true});
    input.pointer({PointerPhase::Move, {box.x + box.width * 0.75f, box.center().y}, 0, true});
    input.pointer({PointerPhase::Up, {box.x + box.width * 0.75f, box.center().y}, 0, false});
    EXPECT_EQ(events,
              (std::vector<std::string>{"begin at 0.000000", "value 0.250000", "value 0.750000", "end at 0.750000"}));
    // A press elsewhere is no drag of it.
    events.clear();
    tap({box.x - 20, box.y - 20});
    EXPECT_TRUE(events.empty());
    // Mirrored, the value grows from the right end.
    slider->mirrored = true;
    tap({box.x + box.width * 0.25f, box.center().y});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(PointerTest, ADragOnNothingTurnsTheViewThroughTheMouseAxes) {
    input.pointer({PointerPhase::Down, {100, 100}, 0, true});
    input.pointer({PointerPhase::Move, {160, 80}, 0, true});
    input.endEvents();
    Input::beginFrame();
    EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_GT(Input::GetAxis("Mouse Y"), 0.0f);
    input.endEvents();
    Input::beginFrame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a pointer that stopped moving turns nothing";
}

TEST_F(PointerTest, KeysReachTheEngineAndHoldTheAxes) {
    input.key(Key::Escape, true);
    input.key(Key::D, true);
    input.key(Key::Up, true);
    Input::beginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    input.key(Key::D, false);
    Input::beginFrame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST_F(PointerTest, TheStickHoldsTheWalkingAxesWithTheKeysUntilABackdropCoversTheView) {
    auto* stick = ui.box("Stick", canvas, {-600, -250}, {340, 340})->AddComponent<Joystick>();
    const PixelRect box = drawnBox(stick->gameObject());
    const float unit = box.width / 340;  // pixels per canvas unit
    auto axes = [&] {
        input.endEvents();
        Input::beginFrame();
        return Vec2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    };
    // Pressed off its centre it steers at once; dragged past its reach it stays on the unit
    // circle; a little way out it reads as centred.
    const struct {
        Vec2 offset;  // canvas units, y up
        Vec2 expected;
    } pulls[] = {{{0, 95}, {0, 1}}, {{300, 0}, {1, 0}}, {{-200, -200}, {-0.7071f, -0.7071f}}, {{5, 5}, {0, 0}}};
    for (const auto& p : pulls) {
        const Vec2 at = box.center() + Vec2(p.offset.x, -p.offset.y) * unit;
        const bool inside = box.contains(at);
        input.pointer({PointerPhase::Down, inside ? at : box.center(), 0, true});
        if (!inside) input.pointer({PointerPhase::Move, at, 0, true});
        const Vec2 a = axes();
        EXPECT_NEAR(a.x, p.expected.x, 1e-3f) << p.offset.x << ", " << p.offset.y;
        EXPECT_NEAR(a.y, p.expected.y, 1e-3f) << p.offset.x << ", " << p.offset.y;
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "the stick's drag turns no view";
        input.pointer({PointerPhase::Up, at, 0, false});
        EXPECT_EQ(axes(), Vec2(0, 0)) << "let go";
    }
    // The keys and the stick add up, never past full.
    input.key(Key::W, true);
    input.pointer({PointerPhase::Down, box.center() + Vec2(0, -95) * unit, 0, true});
    EXPECT_EQ(axes(), Vec2(0, 1));
    // A dialog's backdrop over everything: nothing is held, the stick is let go.
    GameObject* dialog = ui.fill("Dialog", canvas);
    ui.image(dialog, {0.06f, 0.08f, 0.09f, 0.55f});
    EXPECT_EQ(axes(), Vec2(0, 0));
    EXPECT_FALSE(stick->held());
    input.pointer({PointerPhase::Up, box.center(), 0, false});
    // Gone again: the key still held walks; the stick waits for a new press.
    dialog->SetActive(false);
    EXPECT_EQ(axes(), Vec2(0, 1));
    input.key(Key::W, false);
    EXPECT_EQ(axes(), Vec2(0, 0));
}

}  // namespace
}  // namespace qv::ui
