// Shaping, line by line: each line is analysed as a paragraph, given its presentation forms and
// reordered whole, as one line of a label that never breaks it; bidi controls have done their
// work once the line is in visual order and are left out of it. Preparing stops after the
// options, in reading order.
#include "engine/text/shaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/bidi_paragraph.h"
#include "engine/text/code_points.h"
#include "engine/text/utf8.h"

namespace qv::text {
namespace {

constexpr char32_t kRightToLeftMark = 0x200F;

struct Scratch {
    BidiParagraph paragraph;
    std::vector<std::uint32_t> visual;
    std::u32string line;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

bool isAscii(std::string_view utf8) {
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Calls `each(line, out)` with the code points of each line of `utf8`, joining the results with
// the line separator. A carriage return of a CR LF line end stays at the end of its line instead
// of being reordered with the text.
template <class Each>
std::string eachLine(std::string_view utf8, Each each) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2);
    std::u32string& line = scratch().line;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find(kLineSeparator, start);
        std::string_view text = utf8.substr(start, end == std::string_view::npos ? end : end - start);
        const bool carriageReturn = !text.empty() && text.back() == '\r';
        if (carriageReturn) text.remove_suffix(1);
        line.clear();
        decodeUtf8Into(text, line);
        each(std::u32string_view(line), out);
        if (carriageReturn) out.push_back('\r');
        if (end == std::string_view::npos) break;
        out.append(kLineSeparator);
        start = end + kLineSeparator.size();
    }
    return out;
}

// True when the first strong letter of `line` outside isolates reads right to left (UAX #9,
// rule P2).
bool firstStrongIsRightToLeft(std::u32string_view line) {
    int isolates = 0;
    for (char32_t c : line) {
        const FriBidiCharType t = fribidi_get_bidi_type(c);
        if (t == FRIBIDI_TYPE_LRI || t == FRIBIDI_TYPE_RLI || t == FRIBIDI_TYPE_FSI) {
            ++isolates;
        } else if (t == FRIBIDI_TYPE_PDI) {
            if (isolates > 0) --isolates;
        } else if (isolates == 0) {
            if (t == FRIBIDI_TYPE_LTR) return false;
            if (t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL) return true;
        }
    }
    return false;
}

void prepareLine(std::u32string_view line, const ShapeOptions& options, std::string& out) {
    bool rightToLeft = false;
    for (char32_t c : line) rightToLeft = rightToLeft || isRightToLeftLetter(c);
    if (!rightToLeft) {
        for (char32_t c : line) appendUtf8(out, c);
        return;
    }
    if (options.direction == ParagraphDirection::RightToLeftIfAny && !firstStrongIsRightToLeft(line))
        appendUtf8(out, kRightToLeftMark);
    for (char32_t c : line) {
        if (!options.keepDiacritics && isHaraka(c)) continue;
        appendUtf8(out, digitIn(options.digits, c));
    }
}

}  // namespace

bool isRightToLeftLetter(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    return t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL;
}

bool isHaraka(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

void shapeLine(std::u32string_view line, const ShapeOptions& options, std::string& out) {
    Scratch& s = scratch();
    BidiParagraph& p = s.paragraph;
    analyseParagraph(line, options, p);
    applyPresentationForms(p);
    reorderLine(p, 0, p.size(), s.visual);
    for (std::uint32_t i : s.visual)
        if (!isBidiControl(p.text[i])) appendUtf8(out, p.text[i]);
}

std::string shape(std::string_view utf8, const ShapeOptions& options) {
    // Plain ASCII (most English, Indonesian and key texts) has no right-to-left letter and no
    // bad byte, so it is its own result.
    if (isAscii(utf8)) return std::string(utf8);
    return eachLine(utf8, [&](std::u32string_view line, std::string& out) { shapeLine(line, options, out); });
}

std::string withDigits(std::string_view utf8, DigitForm form) {
    if (form == DigitForm::AsWritten && isValidUtf8(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size() * 2);
    for (char32_t c : decodeUtf8(utf8)) appendUtf8(out, digitIn(form, c));
    return out;
}

std::string prepare(std::string_view utf8, const ShapeOptions& options) {
    if (isAscii(utf8)) return std::string(utf8);
    return eachLine(utf8, [&](std::u32string_view line, std::string& out) { prepareLine(line, options, out); });
}

}  // namespace qv::text
