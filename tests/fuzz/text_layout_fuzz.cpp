// libFuzzer target for text layout: arbitrary bytes laid out in a narrow box (so that lines
// break everywhere) with the options of Arabic, Urdu and plain labels, in Naskh and in
// Nastaliq, and as a field's one line. Whatever comes in, every glyph must point at a code point
// of the text, the glyphs of one code point (a letter may take several) must all stand on one
// line, and every line must lie within the glyph list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/text_layout.h"
#include "engine/text/font_registry.h"
#include "engine/text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (qv::log::setEchoToStderr(false), true);
    (void)quiet;
    static qv::render::GlyphCache cache;
    static const auto amiri = qv::text::FontRegistry::instance().find(qv::text::kAmiriFont);
    static const auto nastaliq = qv::text::FontRegistry::instance().find(qv::text::kNastaliqFont);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t count = qv::text::decodeUtf8(input).size();
    const qv::text::ShapeOptions urdu{
        .keepDiacritics = true, .digits = qv::text::DigitForm::ExtendedArabicIndic, .language = "ur"};
    const std::pair<qv::text::ShapeOptions, const qv::text::Font*> labels[] = {
        {{.language = "ar"}, amiri.get()}, {urdu, nastaliq.get()}, {qv::text::kAsWritten, amiri.get()}};
    for (const auto& [options, font] : labels) {
        for (bool field : {false, true}) {
            qv::render::TextStyle style = qv::render::labelStyle(font, 20);
            style.shaping = options;
            style.wrap = !field;
            style.overflow = field ? qv::render::Overflow::ShowEnd : qv::render::Overflow::Spill;
            const qv::render::TextLayout t = qv::render::layoutText(cache, style, input, {120, 400});
            std::vector<std::size_t> lineOf(count, ~std::size_t(0));
            for (std::size_t l = 0; l < t.lines.size(); ++l) {
                const qv::render::LaidLine& line = t.lines[l];
                if (line.firstGlyph + line.glyphCount > t.glyphs.size()) std::abort();
                for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
                    const std::uint32_t source = t.glyphs[i].source;
                    if (source >= count || (lineOf[source] != ~std::size_t(0) && lineOf[source] != l)) std::abort();
                    lineOf[source] = l;
                }
            }
        }
    }
    if (qv::text::prepare(qv::text::prepare(input)) != qv::text::prepare(input)) std::abort();
    return 0;
}
