// The vector icons: every name of the set draws ink with smoothed edges and keeps off the edge
// of its square; what a part erases is empty; an arrow mirrored is the arrow of the other way;
// and an unknown name is said once with the names there are.
#include <algorithm>
#include <string>

#include "engine/ui/icon.h"
#include "engine/ui/icon_shapes.h"
#include "ui_fixture.h"

namespace qv::ui::test {
namespace {

// Rasterises the vector icons at one fixed size and inspects the coverage bytes, where 0 is empty
// and 255 is full. The shape tests look up an icon by name, turn it into a square of bytes stored
// row by row, and then count pixels, sample single points or compare two images. The component
// test works through the log instead, checking what is reported when a name is not in the set.
constexpr int kSize = 64;

unsigned at(const std::vector<unsigned char>& c, float gx, float gy) {
    const int x = int(gx / kIconGrid * kSize), y = int(gy / kIconGrid * kSize);
    return c[std::size_t(y) * kSize + std::size_t(x)];
}

TEST(IconShapes, EveryIconHasInkWithSmoothEdgesAndAClearBorder) {
    ASSERT_GE(iconNames().size(), 12u);
    for (std::string_view name : iconNames()) {
        SCOPED_TRACE(std::string(name));
        const IconShape* icon = iconShape(name);
        ASSERT_TRUE(icon);
        const std::vector<unsigned char> c = iconCoverage(*icon, kSize, false);
        ASSERT_EQ(c.size(), std::size_t(kSize * kSize));
        const auto full = std::count(c.begin(), c.end(), 255);
        const auto partial = std::count_if(c.begin(), c.end(), [](unsigned char v) { return v > 0 && v < 255; });
        // 64 * 64 / 25 is 163 in whole numbers, so at least 164 pixels must be fully covered.
        EXPECT_GT(full, kSize * kSize / 25) << "enough ink to read at a glance";
        EXPECT_GT(partial, kSize) << "edges are smoothed, not stepped";
        for (int i = 0; i < kSize; ++i) {
            EXPECT_EQ(c[std::size_t(i)], 0) << "top row";
            EXPECT_EQ(c[std::size_t(kSize - 1) * kSize + std::size_t(i)], 0) << "bottom row";
            EXPECT_EQ(c[std::size_t(i) * kSize], 0) << "left column";
            EXPECT_EQ(c[std::size_t(i) * kSize + kSize - 1], 0) << "right column";
        }
    }
    EXPECT_EQ(iconShape("Home"), nullptr) << "names are exact";
    EXPECT_TRUE(iconCoverage(*iconShape("home"), 0, false).empty());
}

TEST(IconShapes, ErasedPartsAreEmptyAndFilledOnesFull) {
    const auto gear = iconCoverage(*iconShape("settings"), kSize, false);
    EXPECT_EQ(at(gear, 12, 12), 0u) << "the gear's hole";
    EXPECT_EQ(at(gear, 12, 7.5f), 255u) << "its wheel";
    const auto record = iconCoverage(*iconShape("record"), kSize, false);
    EXPECT_EQ(at(record, 12, 12), 255u) << "the dot";
    EXPECT_EQ(at(record, 12, 4.5f), 0u) << "the gap between dot and ring";
    EXPECT_EQ(at(record, 12, 2.3f), 255u) << "the ring";
    const auto camera = iconCoverage(*iconShape("camera"), kSize, false);
    EXPECT_EQ(at(camera, 12, 9.2f), 0u) << "the ring round the lens is cut out of the body";
    EXPECT_EQ(at(camera, 4, 16), 255u);
}

TEST(IconShapes, AMirroredArrowIsTheArrowOfTheOtherWay) {
    const std::pair<const char*, const char*> pairs[] = {{"arrow_left", "arrow_right"}, {"back", "next"}};
    for (const auto& [one, other] : pairs) {
        SCOPED_TRACE(one);
        const auto mirrored = iconCoverage(*iconShape(one), kSize, true);
        const auto plain = iconCoverage(*iconShape(other), kSize, false);
        int worst = 0;
        // Widened to int before subtracting, so a darker pixel gives a negative difference for abs
        // rather than a wrapped one. One step of 255 is tolerated.
        for (std::size_t i = 0; i < plain.size(); ++i)
            worst = std::max(worst, std::abs(int(mirrored[i]) - int(plain[i])));
        EXPECT_LE(worst, 1);
        // Guards the comparison above: if the two arrows looked alike anyway, it would pass even
        // with mirroring ignored.
        EXPECT_NE(iconCoverage(*iconShape(one), kSize, false), plain) << "and unmirrored it is not";
    }
}

class IconTest : public UiTest {};

TEST_F(IconTest, AnUnknownNameIsSaidOnceWithTheNamesThereAre) {
    auto* icon = add<Icon>("homeIcon");
    icon->setIcon("home");
    EXPECT_TRUE(icon->known());
    // Capturing starts after the valid name, so the single line counted below belongs to the two
    // identical unknown ones.
    log::Capture cap;
    icon->setIcon("hmoe");
    icon->setIcon("hmoe");
    EXPECT_FALSE(icon->known());
    ASSERT_EQ(cap.lines().size(), 1u);
    // The expected text stops after the second name, so icons added later in the list do not break
    // it, but a change to the first two would.
    EXPECT_TRUE(cap.containsError("Icon on /Canvas/homeIcon: there is no icon 'hmoe' (the icons are home, settings"));
    icon->setIcon("");
    EXPECT_EQ(cap.lines().size(), 1u) << "no icon at all is not a mistake";
}

}  // namespace
}  // namespace qv::ui::test
