// Drawing a frame offscreen (SDL's offscreen driver, Mesa llvmpipe) and checking what a user
// would see: a picture that is not blank, flat colours where the style guide puts them, the
// controls' states told apart, Arabic drawn with the glyphs its font's own shaping picks, left
// to right, a menu drawn in a handful of draw calls, and a kind of graphic the engine does not
// know drawn by its own drawer, in its object's place, while it is switched on.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/screenshot.h"
#include "engine/render/ui_drawer.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/render_instances.h"
#include "engine/text/utf8.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/icon.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_tree_cache.h"
#include "tests/engine/render/harfbuzz_reference.h"
#include "tests/engine/render/menu_fixture.h"

namespace qv::render {
namespace {

// Graphics the engine does not know, of the kind called `Name`.
template <const char* Name>
class TestGraphic : public Component {
public:
    // The name is looked up once per instantiation and kept in a static, so registering a drawer
    // and showing the component use the same kind.
    static DrawKind drawKind() {
        static const DrawKind kind = drawKindNamed(Name);
        return kind;
    }
    // Being enabled is what puts the graphic among those to draw, under its own kind. Disabling
    // hides the slot again, so setEnabled alone makes it come and go and the component stays on
    // its object.
    void onEnable() override { shown_.showInUi(*this, drawKind()); }
    void onDisable() override { shown_.hide(); }

private:
    RenderSlot shown_;
};

// A badge covers its object's box in the accent colour; nothing draws a stray.
constexpr char kBadge[] = "test.Badge";
// Named arrays are needed because a string literal cannot be a template argument. Each array also
// makes TestGraphic a distinct type, with its own static kind.
constexpr char kStray[] = "test.Stray";
using Badge = TestGraphic<kBadge>;
using Stray = TestGraphic<kStray>;

// The component itself is not needed: the laid-out node already carries the box in pixels. The
// rectangle goes into the shared batch, so its place in the drawing order decides what it covers.
void drawBadge(UiDrawContext& ui, const UiNode& node, const Component&) {
    Shape s;
    s.rect = node.box;
    s.color = look::kAccent;
    ui.batch().rect(s);
}

// Each test gets a fresh fixture, and so its own world, window, renderer and tree cache. A test
// changes components, calls frame() to draw them as they now stand, and samples pixels at points
// worked out from drawnBox().
class RenderFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it must be set before the window
        // is opened. The last argument replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = platform::sdl::SdlWindow::open({}, error);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // the window and the renderer without checking them.
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<UiRenderer>();
        canvas = testing::buildMainMenu(world);
    }
    // The renderer goes first, while the window it draws into still exists.
    void TearDown() override { renderer.reset(); }

    // The tree is asked for on each call, so changes made to the world since the last frame are
    // taken up. Without an interaction nothing is hovered, pressed, edited or open.
    Pixels frame(const UiInteraction* interaction = nullptr) {
        renderer->draw(world.renderInstances(), trees.get(world, window->drawableSize()), interaction);
        return readPixels(window->drawableSize());
    }
    // Gives the object's box in the pixels of the drawn frame, since it comes from the same tree
    // cache and size that frame() uses. The box is a copy: take it again after moving or adding
    // objects. A path that leads nowhere fails the test, and an object without a node gives a
    // default box.
    PixelRect drawnBox(const char* path) {
        GameObject* o = world.findByPath(path);
        EXPECT_TRUE(o) << path;
        for (const UiNode& n : trees.get(world, window->drawableSize()).nodes)
            if (n.object == o) return n.box;
        return {};
    }
    // Four bytes a pixel, row after row. Fractions are dropped, so the point (10.7, 2.3) in a
    // frame 1280 wide reads pixel (10, 2), at byte (2 * 1280 + 10) * 4 = 10280. The point must lie
    // inside the frame. Alpha is not read but set to 1.
    static Color at(const Pixels& p, Vec2 xy) {
        const std::size_t i = (std::size_t(xy.y) * std::size_t(p.width) + std::size_t(xy.x)) * 4;
        return {p.rgba[i] / 255.0f, p.rgba[i + 1] / 255.0f, p.rgba[i + 2] / 255.0f, 1};
    }
    // The sum of the three channels' differences, from 0 to 3, without alpha. A limit of 0.05
    // therefore leaves room for 12 steps of 1/255 over all three channels together.
    static float distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

    // Members are destroyed from the last to the first, so the world outlives the tree cache, the
    // renderer and the window. The canvas pointer below is one of its objects and is not owned
    // here.
    World world;
    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<UiRenderer> renderer;
    ui::UiTreeCache trees;
    GameObject* canvas = nullptr;
};

TEST_F(RenderFrameTest, AFrameRendersAndItsScreenshotIsNotBlank) {
    const Pixels p = frame();
    // SetUp opens the window with default options, and this is the size they give. The frame is
    // read at the drawable size, so a scaled display would show up here.
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    std::set<std::uint32_t> colours;
    std::size_t offBackground = 0;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        // Packs a pixel into one number so that the set counts distinct colours: red 0x12, green
        // 0x34 and blue 0x56 become 0x123456.
        colours.insert(std::uint32_t(p.rgba[i]) << 16 | std::uint32_t(p.rgba[i + 1]) << 8 | p.rgba[i + 2]);
        const Color c{p.rgba[i] / 255.0f, p.rgba[i + 1] / 255.0f, p.rgba[i + 2] / 255.0f, 1};
        if (distance(c, look::kBackground) > 0.05f) ++offBackground;
    }
    EXPECT_GT(colours.size(), 50u) << "text edges are smoothed, so a drawn menu has many shades";
    // The byte count divided by 4 is the number of pixels: of 1280 * 720 = 921600, more than 92160
    // must differ from the background.
    EXPECT_GT(offBackground, p.rgba.size() / 4 / 10) << "buttons and the card cover a tenth of the window or more";

    const std::string file = (std::filesystem::temp_directory_path() / "qv_render_test" / "menu.png").string();
    std::string error;
    ASSERT_TRUE(writePng(file, p, error)) << error;
    int w = 0, h = 0, n = 0;
    // The final 4 asks stb_image for four channels whatever the file holds, so the buffer has w *
    // h * 4 bytes and can be compared byte for byte with the frame. The file's own channel count
    // lands in n.
    stbi_uc* back = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(back);
    // From here on the checks are EXPECT, not ASSERT: a mismatch must not leave the test before
    // the buffer is freed.
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + w * h * 4), p.rgba) << "the PNG holds the frame as drawn";
    stbi_image_free(back);
}

TEST_F(RenderFrameTest, ButtonsShowTheirColourAndTheirStates) {
    const PixelRect box = drawnBox("/Canvas/MainMenuePanel/ummraButton");
    // Left of the centred caption, inside the rounded corners: the button's own colour.
    const Vec2 probe{box.x + box.width * 0.12f, box.center().y};
    // The whole frame is kept, not just the probe's colour, because the locked button is compared
    // with it pixel by pixel at the end.
    const Pixels normalFrame = frame();
    const Color normal = at(normalFrame, probe);
    EXPECT_LT(distance(normal, look::kPrimary), 0.05f);

    auto* button = world.findByPath("/Canvas/MainMenuePanel/ummraButton")->GetComponent<ui::Button>();
    UiInteraction hover;
    hover.hovered = button;
    const Color hovered = at(frame(&hover), probe);
    // Copied from the hover state, since a held button normally has the pointer over it too.
    UiInteraction press = hover;
    press.pressed = button;
    const Color pressed = at(frame(&press), probe);
    button->interactable = false;
    const Color disabled = at(frame(), probe);
    EXPECT_GT(hovered.g, normal.g) << "lighter under the pointer";
    EXPECT_LT(pressed.g, normal.g) << "darker while held";
    EXPECT_GT(disabled.r + disabled.g + disabled.b, normal.r + normal.g + normal.b + 0.5f) << "faded when disabled";

    // A lock that shows an outcome, as on a marked answer, leaves face and caption as they were.
    button->fadesWhenLocked = false;
    // The button is still not interactable here. Only fadesWhenLocked differs from the faded frame
    // above, so that flag alone must bring the colours back.
    const Pixels locked = frame();
    EXPECT_LT(distance(at(locked, probe), normal), 0.02f);
    // Three rows through the middle half of the button, where the caption is, so faded letters
    // would be found as well as a faded face. ASSERT stops at the first pixel that differs instead
    // of reporting hundreds.
    for (float y : {box.center().y - 6, box.center().y, box.center().y + 6})
        for (float x = box.x + box.width * 0.25f; x < box.x + box.width * 0.75f; x += 1)
            ASSERT_LT(distance(at(locked, {x, y}), at(normalFrame, {x, y})), 0.02f) << "at " << x << ", " << y;
}

TEST_F(RenderFrameTest, ArabicIsDrawnWithTheFontsOwnShapingLeftToRight) {
    // Drawn for its side effect: the label's layout is asked of the renderer below, after a frame
    // has laid it out.
    frame();
    auto* title = world.findByPath("/Canvas/MainMenuePanel/Title/Label")->GetComponent<ui::Text>();
    const TextLayout* laid = renderer->layoutOf(*title);
    ASSERT_TRUE(laid);
    const auto amiri = text::FontRegistry::instance().find(text::kAmiriFont);
    std::vector<std::uint32_t> drawn;
    for (const LaidGlyph& g : laid->glyphs) drawn.push_back(g.glyphIndex);
    // The letters as written reached the label, and the font's tables joined them.
    EXPECT_LT(text::decodeUtf8(title->text()).front(), 0xFB50u);
    // U+FB50 is where Unicode's Arabic presentation forms begin, so a first letter below it is a
    // plain letter, not one joined beforehand. The glyph indices must then match HarfBuzz's in
    // number and order.
    EXPECT_EQ(drawn, testing::harfBuzzGlyphs(*amiri, title->text(), "ar"));
    // Both start values are ones no real glyph reaches: the first glyph is right of any pen so
    // far, and its source is never taken for a repeat.
    float pen = -1e9f;
    std::uint32_t source = ~0u;
    for (std::size_t i = 0; i < laid->glyphs.size(); ++i) {
        const LaidGlyph& g = laid->glyphs[i];
        EXPECT_NE(g.glyphIndex, 0u) << i;
        if (g.source == source) continue;  // a mark over its letter
        source = g.source;
        // topLeft is the corner of the glyph's picture, and info.left is how far that picture
        // starts from the pen. A picture at 52 with a left of 2 has its pen at 50. Comparing pens
        // keeps a letter that reaches back under its neighbour from looking out of order.
        const float origin = g.topLeft.x - float(g.info.left);
        EXPECT_GE(origin, pen - 1.0f) << "left to right, glyph " << i;
        pen = origin;
    }
}

TEST_F(RenderFrameTest, ANewKindOfGraphicIsDrawnInItsObjectsPlaceByItsOwnDrawer) {
    // The drawer is tied to the kind, not to one badge, and must be known before the first frame
    // that shows one.
    registerUiDrawer(Badge::drawKind(), &drawBadge);
    GameObject* button = world.findByPath("/Canvas/MainMenuePanel/ummraButton");
    auto* badge = button->AddComponent<Badge>();
    const PixelRect box = drawnBox("/Canvas/MainMenuePanel/ummraButton");
    const Vec2 probe{box.x + box.width * 0.12f, box.center().y};
    // Listed after the button's image, the badge goes over it.
    EXPECT_LT(distance(at(frame(), probe), look::kAccent), 0.05f);
    // Only the component is switched off. The button and its image stay, so the probe must find
    // the image's colour again.
    badge->setEnabled(false);
    EXPECT_LT(distance(at(frame(), probe), look::kPrimary), 0.05f) << "the image again";
    badge->setEnabled(true);
    EXPECT_LT(distance(at(frame(), probe), look::kAccent), 0.05f);
}

TEST_F(RenderFrameTest, AGraphicThatNoDrawerDrawsIsSaidOnceAndTheRestIsDrawn) {
    // The capture starts before the stray is first drawn, so the message from that first frame is
    // among its lines.
    log::Capture cap;
    GameObject* button = world.findByPath("/Canvas/MainMenuePanel/ummraButton");
    button->AddComponent<Stray>();
    const PixelRect box = drawnBox("/Canvas/MainMenuePanel/ummraButton");
    // The first of two frames. The second, in the next line, would log the message again if it
    // were said once per frame.
    frame();
    EXPECT_LT(distance(at(frame(), {box.x + box.width * 0.12f, box.center().y}), look::kPrimary), 0.05f);
    int lines = 0;
    // The comparison counts as 1 or 0, so this adds up the lines that name the stray, whatever
    // else they say.
    for (const log::Line& l : cap.lines()) lines += l.text.find("test.Stray") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(cap.containsError("UI drawing: no drawer is registered for 'test.Stray'; it is not drawn"));
}

TEST_F(RenderFrameTest, TheMenuIsBatchedAndTheAtlasIsReported) {
    frame();
    const RenderStats& s = renderer->stats();
    EXPECT_GE(s.drawCalls, 1);
    EXPECT_LE(s.drawCalls, 3) << "one picture-less menu needs no texture switches";
    EXPECT_GT(s.glyphs, 20u);
    // One square page at one byte a pixel: the menu's letters fit without a second page.
    EXPECT_EQ(s.glyphAtlasBytes, std::size_t(GlyphCache::kPageSize) * GlyphCache::kPageSize);
}

TEST_F(RenderFrameTest, AnIconIsDrawnSmoothInItsColourAndFadesWithItsButton) {
    testing::UiBuilder ui{world};
    GameObject* button = world.findByPath("/Canvas/MainMenuePanel/ummraButton");
    auto* icon = ui.box("Icon", button, {-220, 0}, {120, 120})->AddComponent<ui::Icon>();
    icon->setIcon("stop");
    icon->color = look::kSurface;
    const PixelRect box = drawnBox("/Canvas/MainMenuePanel/ummraButton/Icon");
    Pixels p = frame();
    EXPECT_LT(distance(at(p, box.center()), look::kSurface), 0.05f) << "the square's middle, in the icon's colour";
    // Two pixels in from the corner is inside the icon's box but outside the square drawn in it,
    // so the button shows through.
    EXPECT_LT(distance(at(p, {box.x + 2, box.y + 2}), look::kPrimary), 0.05f) << "the button round it";
    // Along a row through the square's middle the colour steps from green to white through
    // shades: the edge is smoothed.
    std::set<int> shades;
    // Two flat colours meeting at a hard edge would give only two green levels, so a third proves
    // at least one shade between them.
    for (float x = box.x; x < box.center().x; x += 1) shades.insert(int(at(p, {x, box.center().y}).g * 255));
    EXPECT_GE(shades.size(), 3u);
    // The button's state is changed, not the icon's, so the icon has to take the fading from its
    // parent.
    button->GetComponent<ui::Button>()->interactable = false;
    const Color faded = at(frame(), box.center());
    EXPECT_GT(distance(faded, look::kSurface), 0.2f) << "faded with the button";
    button->GetComponent<ui::Button>()->interactable = true;
    icon->mirrored = true;
    EXPECT_LT(distance(at(frame(), box.center()), look::kSurface), 0.05f) << "a mirrored square is a square";
    log::Capture quiet;
    icon->setIcon("no-such-icon");
    EXPECT_LT(distance(at(frame(), box.center()), look::kPrimary), 0.05f) << "an unknown icon draws nothing";
}

// WCAG's contrast of two opaque colours, 1 to 21.
float contrast(Color a, Color b) {
    // Undoes the sRGB curve, which is a straight line near black and a power above it. Luminance
    // has to be summed from linear light.
    auto lin = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    // The weights add up to 1, so white has luminance 1 and black 0.
    auto lum = [&](Color c) { return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b); };
    const float x = lum(a) + 0.05f, y = lum(b) + 0.05f;
    // The lighter one is divided by the darker one, so the order of the arguments does not matter.
    // White and black give 1.05 / 0.05 = 21.
    return std::max(x, y) / std::min(x, y);
}

TEST_F(RenderFrameTest, TheStickStandsOutOnTheMarbleAndHidesUnderABackdrop) {
    // With the menu hidden, the floor added below is what lies behind the stick.
    world.findByPath("/Canvas/MainMenuePanel")->SetActive(false);
    testing::UiBuilder ui{world};
    // The Mataf's marble as the follow camera shows it in the day.
    const Color marble = look::rgb(0xEB, 0xE3, 0xDF);
    GameObject* floor = ui.fill("Floor", canvas);
    ui.image(floor, marble);
    auto* stick = ui.box("Stick", floor, {-600, -250}, {340, 340})->AddComponent<ui::Joystick>();
    const PixelRect box = drawnBox("/Canvas/Floor/Stick");
    // Pixels per canvas unit: the stick is 340 units wide, so a box drawn 170 pixels wide gives
    // 0.5. The sizes below are in canvas units and are scaled by it.
    const float s = box.width / 340;
    const Vec2 ring{box.x + look::kStickRing * s / 2 + 2 * s, box.center().y};
    // Three units inside the knob's left rim, which lies half the knob's size from the middle
    // while the stick is at rest.
    const Vec2 knobEdge{box.center().x - (stick->knobSize / 2 - 3) * s, box.center().y};
    Pixels p = frame();
    // WCAG asks for at least 3 to 1 for graphics that a user must make out. The second sample, 20
    // pixels left of the stick's box, is bare floor.
    EXPECT_GE(contrast(at(p, ring), at(p, {box.x - 20, box.center().y})), 3.0f) << "the ring on the marble";
    EXPECT_GE(contrast(at(p, knobEdge), at(p, box.center())), 3.0f) << "the knob's edge on its white face";
    EXPECT_LT(distance(at(p, box.center()), look::kSurface), 0.1f) << "the knob sits in the middle at rest";
    // Pulled right, the knob goes with the pointer.
    stick->pull({200, 0});
    p = frame();
    EXPECT_LT(distance(at(p, {box.center().x + stick->travel * s, box.center().y}), look::kSurface), 0.1f);
    EXPECT_GT(distance(at(p, box.center()), look::kSurface), 0.2f);
    // A dialog's backdrop over the view: the stick is not drawn, only the veiled marble shows.
    GameObject* dialog = ui.fill("Dialog", canvas);
    // Added to the canvas after the floor, the dialog is listed after it and so lies over it.
    ui.image(dialog, look::kBackdrop);
    p = frame();
    // Ring and bare floor are compared with each other, so the veiled colour need not be known: if
    // the stick were still drawn, the two would differ.
    EXPECT_LT(distance(at(p, ring), at(p, {box.x - 20, box.center().y})), 0.02f);
}

TEST_F(RenderFrameTest, TheToggleSwitchsKnobSlidesToTheOnEnd) {
    const PixelRect box = drawnBox("/Canvas/MainMenuePanel/Card/guideVoiceToggle");
    // The switch is twice as wide as it is high and fits inside the box. A box of 120 by 80 gives
    // h = min(80, 60) = 60, so the knob's two resting places are 30 pixels left and right of the
    // middle.
    const float h = std::min(box.height, box.width / 2);
    const Vec2 onEnd{box.center().x + h * 0.5f, box.center().y};
    const Vec2 offEnd{box.center().x - h * 0.5f, box.center().y};
    Pixels on = frame();
    EXPECT_LT(distance(at(on, onEnd), look::kSurface), 0.05f) << "the white knob at the on end";
    EXPECT_LT(distance(at(on, offEnd), look::kPrimary), 0.05f) << "the green track behind it";
    auto* toggle = world.findByPath("/Canvas/MainMenuePanel/Card/guideVoiceToggle")->GetComponent<ui::ToggleSwitch>();
    toggle->isOn = false;
    // Puts the knob at its end at once, so the next frame shows the final state and no slide has
    // to be waited for.
    toggle->ShowStateInstantly();
    Pixels off = frame();
    EXPECT_LT(distance(at(off, offEnd), look::kSurface), 0.05f);
    EXPECT_LT(distance(at(off, onEnd), look::kNeutral), 0.05f);
}

TEST_F(RenderFrameTest, AProgressBarKeepsItsFullColourShowsNoKnobAndFillsFromItsStart) {
    const PixelRect box = drawnBox("/Canvas/MainMenuePanel/Card/Volume");
    auto* slider = world.findByPath("/Canvas/MainMenuePanel/Card/Volume")->GetComponent<ui::Slider>();
    slider->interactable = false;
    // The value sits at 0.6: inside the fill at 0.3, on the empty track at 0.8, and where a
    // knob would be drawn at 0.6.
    const float cy = box.center().y;
    Pixels p = frame();
    EXPECT_LT(distance(at(p, {box.x + box.width * 0.3f, cy}), look::kPrimary), 0.05f) << "the fill";
    EXPECT_LT(distance(at(p, {box.x + box.width * 0.8f, cy}), look::kNeutral), 0.05f) << "the track";
    // The fill ends here, so the pixel may have the fill's colour or the track's. The check only
    // rules out a knob's white.
    EXPECT_GT(distance(at(p, {box.x + box.width * 0.6f, cy}), look::kSurface), 0.3f) << "no white knob";
    // Mirrored, as in Arabic and Urdu, the same value fills from the right end.
    slider->mirrored = true;
    // Filled from the right, 0.6 covers the width from 0.4 to 1. That puts 0.7 inside the fill and
    // 0.2 on the track, where the unmirrored bar would have been filled.
    p = frame();
    EXPECT_LT(distance(at(p, {box.x + box.width * 0.7f, cy}), look::kPrimary), 0.05f) << "the fill";
    EXPECT_LT(distance(at(p, {box.x + box.width * 0.2f, cy}), look::kNeutral), 0.05f) << "the track";
}

TEST_F(RenderFrameTest, AnOpenDropdownListsItsOptionsBelowItOnTopOfEverything) {
    testing::UiBuilder ui{world};
    GameObject* o = ui.box("guideLanguage", world.findByPath("/Canvas/MainMenuePanel"), {-440, 300}, {640, 140});
    auto* dropdown = o->AddComponent<ui::Dropdown>();
    dropdown->captionText =
        ui.label(o, "", look::kBodySize, look::kInk, text::kDejaVuSansFont, ui::TextAnchor::MiddleLeft);
    dropdown->AddOptions({"Arabic", "English", "Urdu"});
    const PixelRect box = drawnBox("/Canvas/MainMenuePanel/guideLanguage");
    // The third row lands on the Umrah button; open, the list covers it in the list's colour.
    const Vec2 thirdRow{box.x + box.width * 0.9f, box.y + box.height * 3.5f};
    // The rows are as high as the dropdown and start right below it, so their middles lie 1.5, 2.5
    // and 3.5 heights under its top. At 70 pixels high, the third is 245 pixels down. Nine tenths
    // across is clear of the option's text.
    const Color closed = at(frame(), thirdRow);
    UiInteraction open;
    // Whether the list is open is told by the interaction, not stored in the dropdown, so the same
    // world draws closed and open.
    open.openDropdown = dropdown;
    const Pixels shown = frame(&open);
    EXPECT_LT(distance(closed, look::kPrimary), 0.05f);
    EXPECT_LT(distance(at(shown, thirdRow), look::kSurface), 0.05f);
    EXPECT_EQ(dropdown->captionText->text(), "Arabic");
    std::string error;
    writePng((std::filesystem::temp_directory_path() / "qv_render_test" / "dropdown.png").string(), shown, error);
}

TEST_F(RenderFrameTest, AFieldBeingEditedShowsItsFocusRingAndTypedArabicShaped) {
    auto* field = world.findByPath("/Canvas/MainMenuePanel/Card/nameInputField")->GetComponent<ui::InputField>();
    ASSERT_TRUE(field->type("مريم"));
    UiInteraction editing;
    editing.editing = field;
    const Pixels p = frame(&editing);
    const PixelRect box = drawnBox("/Canvas/MainMenuePanel/Card/nameInputField");
    // One and a half pixels below the top edge, halfway across, falls on the ring and not on the
    // field's face.
    EXPECT_LT(distance(at(p, {box.center().x, box.y + 1.5f}), look::kPrimary), 0.1f) << "the focus ring";
    const TextLayout* laid = renderer->layoutOf(*field->textComponent);
    ASSERT_TRUE(laid);
    std::vector<std::uint32_t> drawn;
    for (const LaidGlyph& g : laid->glyphs) drawn.push_back(g.glyphIndex);
    EXPECT_EQ(drawn, testing::harfBuzzGlyphs(*text::FontRegistry::instance().find(text::kAmiriFont), "مريم", "ar"))
        << "joined and right to left while typed";
    EXPECT_EQ(field->text(), "مريم") << "the field keeps what was typed";
    std::string error;
    writePng((std::filesystem::temp_directory_path() / "qv_render_test" / "editing.png").string(), p, error);
}

TEST_F(RenderFrameTest, ALongNameStaysInsideItsFieldShownFromItsStartAndTypedToItsEnd) {
    auto* field = world.findByPath("/Canvas/MainMenuePanel/Card/nameInputField")->GetComponent<ui::InputField>();
    const PixelRect box = drawnBox("/Canvas/MainMenuePanel/Card/nameInputField");
    const PixelRect textBox = drawnBox("/Canvas/MainMenuePanel/Card/nameInputField/Text/Label");
    for (const char* name : {"Aminah binti Abdullah ibn Muhammad al-Hashimi al-Qurashi",
                             "آمنة بنت عبد الله بن محمد بن أحمد الهاشمية القرشية"}) {
        // Both cases use the same field, and the text is set anew each time, so nothing of the
        // previous name is left over.
        for (bool typing : {false, true}) {
            SCOPED_TRACE(std::string(name) + (typing ? ", typed" : ", shown"));
            UiInteraction interaction;
            if (typing) interaction.editing = field;
            field->setText("");
            // Drawn with the same interaction as the full frame, so the focus ring is in both and
            // does not count as a change.
            const Pixels empty = frame(&interaction);
            field->setText(name);
            const Pixels full = frame(&interaction);
            // Around the field the screen is as it is with an empty field.
            std::size_t changed = 0;
            for (int y = 0; y < full.height; ++y)
                for (int x = 0; x < full.width; ++x) {
                    // One pixel of margin on each side allows for the smoothed edge of the field.
                    const bool inField =
                        x >= box.x - 1 && x <= box.x + box.width + 1 && y >= box.y - 1 && y <= box.y + box.height + 1;
                    // Any difference counts, however small: what is outside the field is drawn
                    // from the same input both times.
                    if (!inField &&
                        distance(at(full, Vec2(float(x), float(y))), at(empty, Vec2(float(x), float(y)))) > 0)
                        ++changed;
                }
            EXPECT_EQ(changed, 0u) << "pixels outside the field";
            // What the user needs to see of it: where it starts, or while typing where it ends.
            const TextLayout* laid = renderer->layoutOf(*field->textComponent);
            ASSERT_TRUE(laid);
            // A name that fits would pass the checks below without any scrolling or cutting.
            ASSERT_GT(laid->width, textBox.width) << "the name must be longer than the field";
            // The source is the letter's place in the text, so the smallest is the first letter
            // read and the largest the last, whether the line runs from the left or, as in Arabic,
            // from the right.
            const auto bySource = [](const LaidGlyph& a, const LaidGlyph& b) { return a.source < b.source; };
            const LaidGlyph& g = typing ? *std::max_element(laid->glyphs.begin(), laid->glyphs.end(), bySource)
                                        : *std::min_element(laid->glyphs.begin(), laid->glyphs.end(), bySource);
            // Glyph positions count from the text box's left edge, so the visible part runs from 0
            // to its width. Four pixels are allowed at both ends for strokes that reach past their
            // letter.
            EXPECT_GE(g.topLeft.x, -4.0f);
            EXPECT_LE(g.topLeft.x + float(g.info.width), textBox.width + 4.0f);
        }
    }
}

}  // namespace
}  // namespace qv::render
