// The batch's cuts and run order, drawn offscreen and read back: a shape cut into rim and
// inside looks exactly like the same shape shaded whole, and shapes that share a run with an
// earlier one still land in the order they were drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/screenshot.h"
#include "engine/render/ui_batch.h"

namespace qv::render {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

class UiBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        // The smallest window there is.
        window = platform::sdl::SdlWindow::open({"batch", 640, 360, false}, error);
        ASSERT_TRUE(window) << error;
        batch = std::make_unique<UiBatch>();
    }
    void TearDown() override { batch.reset(); }

    template <class Draw>
    Pixels frame(Draw draw) {
        batch->begin(window->drawableSize(), kWhite);
        draw(*batch);
        batch->syncGlyphs(glyphs);
        batch->end();
        return readPixels(window->drawableSize());
    }
    static Color at(const Pixels& p, int x, int y) {
        const std::size_t i = (std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4;
        return {p.rgba[i] / 255.0f, p.rgba[i + 1] / 255.0f, p.rgba[i + 2] / 255.0f, 1};
    }

    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<UiBatch> batch;
    GlyphCache glyphs;
};

struct ShapeCase {
    const char* what;
    PixelRect rect;
    float radius;
    float outline;
    Color color;
};

TEST_F(UiBatchTest, ACutShapeLooksLikeTheSameShapeShadedWhole) {
    const ShapeCase cases[] = {
        {"opaque card at fractional pixels", {10.3f, 20.7f, 200.6f, 100.2f}, 17.3f, 0, {0.05f, 0.37f, 0.28f, 1}},
        {"translucent card, where a seam would blend twice", {10.3f, 20.7f, 200.6f, 100.2f}, 17.3f, 0, {0, 0, 1, 0.5f}},
        {"square corners on whole pixels", {40, 30, 120, 80}, 0, 0, {0.8f, 0.2f, 0.1f, 0.6f}},
        {"square corners between pixels", {40.5f, 30.25f, 120.5f, 80.5f}, 0, 0, {0.8f, 0.2f, 0.1f, 1}},
        {"pill", {20.4f, 50.6f, 260.2f, 40}, 20, 0, {0.3f, 0.3f, 0.3f, 0.7f}},
        {"circle", {100.2f, 40.7f, 90, 90}, 45, 0, {0.1f, 0.1f, 0.1f, 1}},
        {"outline", {10.3f, 20.7f, 200.6f, 100.2f}, 17.3f, 3, {0.7f, 0.6f, 0.5f, 1}},
        {"outline wider than the corner", {30.6f, 30.6f, 180, 120}, 2, 6.5f, {0, 0.5f, 0, 0.8f}},
        {"outline of a circle", {100.2f, 40.7f, 90, 90}, 45, 4, {0, 0, 0, 1}},
        {"less than a pixel", {60.2f, 60.2f, 0.7f, 0.6f}, 0, 0, {0, 0, 0, 1}},
    };
    for (const ShapeCase& c : cases) {
        const Shape s{c.rect, c.color, c.radius, c.outline, {}};
        const PixelRect& r = c.rect;
        const Pixels cut = frame([&](UiBatch& b) { b.rect(s); });
        // A polygon is always shaded whole, with the distance at every pixel.
        const Pixels whole = frame([&](UiBatch& b) {
            b.polygon(s, {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
        });
        ASSERT_EQ(cut.rgba.size(), whole.rgba.size());
        int worst = 0, touched = 0;
        for (std::size_t i = 0; i < cut.rgba.size(); ++i) {
            worst = std::max(worst, std::abs(int(cut.rgba[i]) - int(whole.rgba[i])));
            if (whole.rgba[i] != 255) ++touched;
        }
        EXPECT_LE(worst, 1) << c.what << ": every pixel as the whole shape gives it, to the rounding";
        if (c.rect.width >= 1) {
            EXPECT_GT(touched, 0) << c.what << ": the shape shows at all";
        }
    }
}

TEST_F(UiBatchTest, ShapesSharingAnEarlierRunStillLandInDrawingOrder) {
    const Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, blue{0, 0, 1, 1}, black{0, 0, 0, 1};
    auto flat = [](PixelRect r, Color c, float radius = 0, float outline = 0) {
        return Shape{r, c, radius, outline, {}};
    };
    const Pixels p = frame([&](UiBatch& b) {
        b.rect(flat({20, 20, 200, 120}, green, 12));  // a card
        b.rect(flat({40, 40, 100, 60}, red, 0, 8));   // an outline on it
        b.rect(flat({44, 44, 92, 52}, blue));         // a flat shape over the outline's inner half
        b.rect(flat({250, 20, 50, 50}, black, 10));   // far from all of it: joins the first runs
        b.rect(flat({60, 110, 40, 20}, black));       // on the card only
    });
    EXPECT_EQ(at(p, 30, 30), green);
    EXPECT_EQ(at(p, 42, 70), red) << "the outline's outer half, over the card";
    EXPECT_EQ(at(p, 46, 70), blue) << "drawn after the outline, so over it";
    EXPECT_EQ(at(p, 90, 70), blue);
    EXPECT_EQ(at(p, 275, 45), black);
    EXPECT_EQ(at(p, 80, 120), black) << "drawn after the card, so over it";
    EXPECT_EQ(at(p, 400, 300), kWhite);
    EXPECT_LE(batch->drawCalls(), 4) << "the far shapes join earlier runs instead of starting their own";
}

}  // namespace
}  // namespace qv::render
