// libFuzzer target for text layout: arbitrary bytes laid out in a narrow box (so that lines
// break everywhere) with the options of Arabic, Urdu and plain labels, and as a field's one
// line. Whatever comes in, every glyph must point at a code point of the text, no code point
// may be drawn twice, and every line must lie within the glyph list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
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

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t count = qv::text::decodeUtf8(input).size();
    const qv::text::ShapeOptions options[] = {{}, {.keepDiacritics = true}, qv::text::kAsWritten};
    for (const qv::text::ShapeOptions& o : options) {
        for (bool field : {false, true}) {
            qv::render::TextStyle style = qv::render::labelStyle(amiri.get(), 20);
            style.shaping = o;
            style.wrap = !field;
            style.overflow = field ? qv::render::Overflow::ShowEnd : qv::render::Overflow::Spill;
            const qv::render::TextLayout t = qv::render::layoutText(cache, style, input, {120, 400});
            std::vector<bool> drawn(count, false);
            for (const qv::render::LaidGlyph& g : t.glyphs) {
                if (g.source >= count || drawn[g.source]) std::abort();
                drawn[g.source] = true;
            }
            for (const qv::render::LaidLine& l : t.lines)
                if (l.firstGlyph + l.glyphCount > t.glyphs.size()) std::abort();
        }
    }
    if (qv::text::prepare(qv::text::prepare(input)) != qv::text::prepare(input)) std::abort();
    return 0;
}
