// Paragraph analysis and line reordering with FriBidi. The options are applied before the bidi
// step, so that digits written as Arabic-Indic ones resolve as Arabic numbers and dropped marks
// play no part in it. Levels are resolved once for the whole paragraph; each line is reordered
// on its own from them (FriBidi's reorder_line takes the paragraph's arrays and the line's
// offset), which is what lets lines be broken in reading order first.
#include "engine/text/bidi_paragraph.h"

#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <type_traits>

#include "engine/core/log.h"

namespace qv::text {
namespace {

static_assert(std::is_same_v<FriBidiCharType, std::uint32_t>);
static_assert(std::is_same_v<FriBidiLevel, std::int8_t>);

constexpr char32_t kFiller = 0xFEFF;
constexpr FriBidiFlags kFlags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;

// FriBidi's working arrays, kept per thread so that laying a label out does not allocate once
// they have grown to the longest paragraph seen.
struct Scratch {
    std::vector<FriBidiChar> chars;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiJoiningType> joining;
    std::vector<FriBidiArabicProp> arabic;
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiStrIndex> map;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// Characters that can make a stretch of text read right to left even without a right-to-left
// letter: the marks, embeddings, overrides and isolates of that direction.
bool startsRightToLeft(char32_t c) {
    return c == 0x200F || c == 0x061C || c == 0x202B || c == 0x202E || c == 0x2067;
}

bool isLigatingAlef(char32_t c) {
    return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627;
}

// FriBidi forms the lam-alef ligature only when the two letters are next to each other. Harakat
// written on the lam would keep them apart and leave a lam and an alef that must never be drawn
// unligated; moved after the alef, the marks sit on the ligature instead. The letters and marks
// of one word share a level, so moving them leaves the paragraph's analysis as it was.
void moveMarksAfterLamAlef(BidiParagraph& p) {
    std::u32string& t = p.text;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != 0x0644) continue;
        std::size_t j = i + 1;
        while (j < t.size() && isHaraka(t[j])) ++j;
        if (j == i + 1 || j == t.size() || !isLigatingAlef(t[j])) continue;
        const auto alefFirst = [&](auto& a) {
            std::rotate(a.begin() + std::ptrdiff_t(i + 1), a.begin() + std::ptrdiff_t(j),
                        a.begin() + std::ptrdiff_t(j + 1));
        };
        alefFirst(t);
        alefFirst(p.source);
        alefFirst(p.types);
        alefFirst(p.levels);
        i = j;
    }
}

void takeAsWritten(std::u32string_view paragraph, BidiParagraph& out) {
    out.text.assign(paragraph);
    out.source.resize(paragraph.size());
    std::iota(out.source.begin(), out.source.end(), 0u);
    out.types.assign(paragraph.size(), FRIBIDI_TYPE_LTR);
    out.levels.assign(paragraph.size(), 0);
    out.rightToLeft = false;
    out.plain = true;
}

}  // namespace

void analyseParagraph(std::u32string_view paragraph, const ShapeOptions& options, BidiParagraph& out) {
    bool rightToLeftLetter = false, rightToLeftControl = false;
    for (char32_t c : paragraph) {
        rightToLeftLetter = rightToLeftLetter || isRightToLeftLetter(c);
        rightToLeftControl = rightToLeftControl || startsRightToLeft(c);
    }
    if (!rightToLeftLetter && !rightToLeftControl) return takeAsWritten(paragraph, out);
    if (paragraph.size() > static_cast<std::size_t>(INT_MAX)) {
        log::error("Text: a paragraph is too long for the bidi algorithm; shown as it is stored");
        return takeAsWritten(paragraph, out);
    }

    out.text.clear();
    out.source.clear();
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        char32_t c = paragraph[i];
        // The options are about Arabic-script text: a line without its letters keeps its marks
        // and digits as they are.
        if (rightToLeftLetter) {
            if (!options.keepDiacritics && isHaraka(c)) continue;
            c = digitIn(options.digits, c);
        }
        out.text.push_back(c);
        out.source.push_back(static_cast<std::uint32_t>(i));
    }

    Scratch& s = scratch();
    const auto n = static_cast<FriBidiStrIndex>(out.text.size());
    s.chars.assign(out.text.begin(), out.text.end());
    s.brackets.resize(out.text.size());
    out.types.resize(out.text.size());
    out.levels.resize(out.text.size());
    fribidi_get_bidi_types(s.chars.data(), n, out.types.data());
    fribidi_get_bracket_types(s.chars.data(), n, out.types.data(), s.brackets.data());

    // Arabic and Urdu UI text reads from the right even when a line opens with a Latin word;
    // other text takes the direction of its first strong letter.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (options.direction == ParagraphDirection::RightToLeftIfAny)
        base = rightToLeftLetter ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(out.types.data(), s.brackets.data(), n, &base, out.levels.data()) == 0) {
        log::error("Text: FriBidi could not resolve a paragraph's directions; shown as it is stored");
        return takeAsWritten(paragraph, out);
    }
    out.rightToLeft = FRIBIDI_IS_RTL(base);
    out.plain = !out.rightToLeft;
    for (FriBidiLevel level : out.levels) out.plain = out.plain && level == 0;
}

void applyPresentationForms(BidiParagraph& p) {
    if (p.plain) return;
    moveMarksAfterLamAlef(p);
    Scratch& s = scratch();
    const std::size_t size = p.size();
    const auto n = static_cast<FriBidiStrIndex>(size);
    s.chars.assign(p.text.begin(), p.text.end());
    s.joining.resize(size);
    s.arabic.resize(size);
    fribidi_get_joining_types(s.chars.data(), n, s.joining.data());
    for (std::size_t i = 0; i < size; ++i) s.arabic[i] = s.joining[i];
    fribidi_join_arabic(p.types.data(), n, p.levels.data(), s.arabic.data());
    fribidi_shape(kFlags, p.levels.data(), n, s.arabic.data(), s.chars.data());

    // The filler a ligature leaves goes before reordering, so that marks after the ligature stay
    // next to it. Only fillers that shaping made are dropped; a U+FEFF the text carries stays.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (s.chars[i] == kFiller && p.text[i] != kFiller) continue;
        p.text[kept] = s.chars[i];
        p.source[kept] = p.source[i];
        p.types[kept] = p.types[i];
        p.levels[kept] = p.levels[i];
        ++kept;
    }
    p.text.resize(kept);
    p.source.resize(kept);
    p.types.resize(kept);
    p.levels.resize(kept);
}

void reorderLine(const BidiParagraph& p, std::size_t begin, std::size_t end, std::vector<std::uint32_t>& visual) {
    visual.resize(end - begin);
    std::iota(visual.begin(), visual.end(), static_cast<std::uint32_t>(begin));
    if (p.plain || begin >= end) return;

    Scratch& s = scratch();
    // Reordering resets the levels of the line's trailing white space, so it works on a copy.
    s.levels.assign(p.levels.begin(), p.levels.end());
    s.map.resize(p.size());
    std::iota(s.map.begin() + FriBidiStrIndex(begin), s.map.begin() + FriBidiStrIndex(end), FriBidiStrIndex(begin));
    const FriBidiParType base = p.rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_reorder_line(kFlags, p.types.data(), FriBidiStrIndex(end - begin), FriBidiStrIndex(begin), base,
                             s.levels.data(), nullptr, s.map.data()) == 0) {
        log::error("Text: FriBidi could not reorder a line; shown in reading order");
        return;
    }
    for (std::size_t i = begin; i < end; ++i) visual[i - begin] = static_cast<std::uint32_t>(s.map[i]);
}

}  // namespace qv::text
