/*
 * Keeps a label's raw text next to its shaped form and shapes again only when the text or the
 * options really change. The revision number makes this visible: it stays put on an equal value
 * and grows on a new one.
 */
#include "engine/text/shaped_text.h"

#include <gtest/gtest.h>

namespace qv::text {
namespace {

TEST(ShapedText, KeepsRawTextAndShapesItOncePerChange) {
    ShapedText label("لا");
    EXPECT_EQ(label.text(), "لا");
    EXPECT_EQ(label.shaped(), shape("لا"));
    const auto first = label.revision();

    label.setText("لا");
    EXPECT_EQ(label.revision(), first) << "same text must not shape again";

    label.setText("بيت");
    EXPECT_EQ(label.text(), "بيت");
    EXPECT_EQ(label.shaped(), shape("بيت"));
    EXPECT_GT(label.revision(), first);
}

TEST(ShapedText, ShapesAgainWhenOptionsChange) {
    ShapedText label("بِ 1");
    const std::string dropped = label.shaped();
    const auto before = label.revision();

    // Equal to the options the label already has, so the revision must not move. The Urdu options
    // below keep the kasra and the digit 1, which changes the shaped text.
    label.setOptions(ShapeOptions{});
    EXPECT_EQ(label.revision(), before);

    const ShapeOptions urdu{.keepDiacritics = true, .digits = DigitForm::AsWritten};
    label.setOptions(urdu);
    EXPECT_GT(label.revision(), before);
    EXPECT_EQ(label.shaped(), shape("بِ 1", urdu));
    EXPECT_NE(label.shaped(), dropped);
    EXPECT_EQ(label.text(), "بِ 1");
}

TEST(ShapedText, EmptyByDefault) {
    ShapedText label;
    EXPECT_TRUE(label.text().empty());
    EXPECT_TRUE(label.shaped().empty());
}

}  // namespace
}  // namespace qv::text
