// Shaping with FriBidi, one line at a time: harakat and digits are prepared first (so that the
// bidi step resolves the digits as Arabic numbers, and dropped marks play no part in it), then
// bidi levels, Arabic joining, shaping into presentation forms and mirroring, and last the
// reordering into visual order. The lam-alef ligature leaves a U+FEFF filler in place of its
// second letter; it is left out.
#include "engine/text/shaper.h"

#include <fribidi.h>

#include <climits>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/utf8.h"

namespace qv::text {
namespace {

constexpr char32_t kFiller = 0xFEFF;

// The working arrays of one line, kept per thread so that shaping a label does not allocate
// once the buffers have grown to the longest line seen.
struct Scratch {
    std::vector<FriBidiChar> logical;  // prepared characters, before shaping
    std::vector<FriBidiChar> chars;    // shaped, then reordered in place
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiJoiningType> joining;
    std::vector<FriBidiArabicProp> arabic;
    std::u32string line;

    void resize(std::size_t n) {
        chars.resize(n);
        types.resize(n);
        brackets.resize(n);
        levels.resize(n);
        joining.resize(n);
        arabic.resize(n);
    }
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

bool hasRightToLeftLetter(std::u32string_view line) {
    for (char32_t c : line)
        if (isRightToLeftLetter(c)) return true;
    return false;
}

void appendUnchanged(std::u32string_view line, std::string& out) {
    for (char32_t c : line) appendUtf8(out, c);
}

bool isLigatingAlef(char32_t c) { return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627; }

// FriBidi forms the lam-alef ligature only when the two letters are next to each other. Harakat
// written on the lam would keep them apart and leave a lam and an alef that must never be drawn
// unligated; moved after the alef, the marks sit on the ligature instead.
void moveMarksAfterLamAlef(std::vector<FriBidiChar>& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != 0x0644) continue;
        std::size_t j = i + 1;
        while (j < text.size() && isHaraka(text[j])) ++j;
        if (j == i + 1 || j == text.size() || !isLigatingAlef(text[j])) continue;
        const FriBidiChar alef = text[j];
        for (std::size_t k = j; k > i + 1; --k) text[k] = text[k - 1];
        text[i + 1] = alef;
        i = j;
    }
}

}  // namespace

bool isRightToLeftLetter(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    return t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL;
}

bool isHaraka(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

void shapeLine(std::u32string_view line, const ShapeOptions& options, std::string& out) {
    if (!hasRightToLeftLetter(line)) {
        appendUnchanged(line, out);
        return;
    }

    Scratch& s = scratch();
    s.logical.clear();
    for (char32_t c : line) {
        if (!options.keepDiacritics && isHaraka(c)) continue;
        if (options.arabicIndicDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        s.logical.push_back(c);
    }
    if (options.keepDiacritics) moveMarksAfterLamAlef(s.logical);
    if (s.logical.size() > static_cast<std::size_t>(INT_MAX)) {
        log::error("Text shaper: a line is too long to shape; shown unshaped");
        appendUnchanged(line, out);
        return;
    }
    const auto n = static_cast<FriBidiStrIndex>(s.logical.size());
    s.resize(s.logical.size());
    s.chars.assign(s.logical.begin(), s.logical.end());

    fribidi_get_bidi_types(s.chars.data(), n, s.types.data());
    fribidi_get_bracket_types(s.chars.data(), n, s.types.data(), s.brackets.data());
    // The lines handed to the shaper are right-to-left text: the base direction is fixed rather
    // than guessed from the first strong letter, so a line that opens with a Latin word still
    // reads from the right.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(s.types.data(), s.brackets.data(), n, &base,
                                            s.levels.data()) == 0) {
        log::error("Text shaper: FriBidi could not resolve the line's directions; shown unshaped");
        appendUnchanged(line, out);
        return;
    }

    fribidi_get_joining_types(s.chars.data(), n, s.joining.data());
    for (FriBidiStrIndex i = 0; i < n; ++i) s.arabic[i] = s.joining[i];
    fribidi_join_arabic(s.types.data(), n, s.levels.data(), s.arabic.data());

    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, s.levels.data(), n, s.arabic.data(), s.chars.data());

    // The fillers go before reordering, so that marks after a ligature stay next to it. Only
    // fillers that shaping made are dropped; a U+FEFF the text itself carries stays.
    FriBidiStrIndex kept = 0;
    for (FriBidiStrIndex i = 0; i < n; ++i) {
        if (s.chars[i] == kFiller && s.logical[i] != kFiller) continue;
        s.chars[kept] = s.chars[i];
        s.types[kept] = s.types[i];
        s.levels[kept] = s.levels[i];
        ++kept;
    }

    if (fribidi_reorder_line(flags, s.types.data(), kept, 0, base, s.levels.data(), s.chars.data(),
                             nullptr) == 0) {
        log::error("Text shaper: FriBidi could not reorder the line; shown unshaped");
        appendUnchanged(line, out);
        return;
    }
    for (FriBidiStrIndex i = 0; i < kept; ++i) appendUtf8(out, s.chars[i]);
}

std::string shape(std::string_view utf8, const ShapeOptions& options) {
    // Plain ASCII (most English, Indonesian and key texts) has no right-to-left letter and no
    // bad byte, so it is its own result.
    bool ascii = true;
    for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(utf8);

    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2);

    Scratch& s = scratch();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find(kLineSeparator, start);
        std::string_view text = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        // A carriage return of a CR LF line end stays at the end of its line instead of being
        // reordered with the text.
        const bool carriageReturn = !text.empty() && text.back() == '\r';
        if (carriageReturn) text.remove_suffix(1);

        s.line.clear();
        decodeUtf8Into(text, s.line);
        shapeLine(s.line, options, out);
        if (carriageReturn) out.push_back('\r');

        if (end == std::string_view::npos) break;
        out.append(kLineSeparator);
        start = end + kLineSeparator.size();
    }
    return out;
}

}  // namespace qv::text
