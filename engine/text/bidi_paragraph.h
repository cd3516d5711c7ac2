// One paragraph (a line of the text between line breaks) made ready for layout, kept in reading
// (logical) order: its characters after the shaping options, each one's bidi type and resolved
// embedding level, and the paragraph's direction. Text is laid out in steps: a paragraph is
// analysed here, its runs are shaped into glyphs with widths, lines are broken in reading order
// and each line is reordered for display (UAX #9: levels are resolved for the paragraph, lines
// are reordered one by one). Analysis and line reordering are FriBidi's; the shaping of runs is
// a step of its own, so that another shaper can take its place. Leans on GNU FriBidi.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/shaper.h"

namespace qv::text {

struct BidiParagraph {
    // The characters, in reading order: harakat dropped and digits replaced as the options say.
    std::u32string text;
    // For each character, its index in the paragraph as it was given.
    std::vector<std::uint32_t> source;
    // For each character, its bidi type (FriBidi's) and its resolved embedding level (odd: read
    // right to left).
    std::vector<std::uint32_t> types;
    std::vector<std::int8_t> levels;
    bool rightToLeft = false;
    // Nothing in it reads right to left: every level is 0 and no line needs reordering.
    bool plain = true;

    std::size_t size() const { return text.size(); }
    bool isRightToLeft(std::size_t i) const { return (levels[i] & 1) != 0; }
};

// Analyses one paragraph (no line break in it) into `out`, reusing its buffers. A paragraph
// without right-to-left letters is taken as it is, whatever the options say, as the shaper
// does.
void analyseParagraph(std::u32string_view paragraph, const ShapeOptions& options, BidiParagraph& out);

// Shapes the paragraph's Arabic for a font without shaping tables: joined contextual forms and
// lam-alef ligatures (Unicode presentation forms) and mirrored brackets in right-to-left runs.
// A ligature takes the place of both its letters, so the paragraph may get shorter; the other
// arrays follow. Harmless on text without Arabic.
void applyPresentationForms(BidiParagraph& p);

// The characters [begin, end) of `p` that make one line, in display order from left to right,
// as indices into `p` (written to `visual`). White space at the line's end takes the
// paragraph's direction, and marks follow their letter.
void reorderLine(const BidiParagraph& p, std::size_t begin, std::size_t end, std::vector<std::uint32_t>& visual);

}  // namespace qv::text
