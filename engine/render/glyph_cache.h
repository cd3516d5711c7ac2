// The glyph atlas on the CPU side: glyphs rasterised by FreeType at a pixel size, packed into
// 8-bit coverage pages on shelves, with each glyph's place and metrics. The drawing layer
// uploads the pages that changed; text layout reads the metrics. Nothing here touches OpenGL,
// so layout can be tested without a context. Main thread only: FreeType faces are not
// thread-safe. Leans on the text service's fonts and on FreeType.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text/font.h"

namespace qv::render {

struct GlyphInfo {
    std::uint16_t page = 0;
    // Place in the page, in pixels; an empty glyph (a space) has no area.
    std::uint16_t x = 0, y = 0, width = 0, height = 0;
    // From the pen on the baseline to the bitmap's left edge and up to its top edge.
    std::int16_t left = 0, top = 0;
    float advance = 0;
};

struct FontMetrics {
    float ascender = 0;   // above the baseline, positive
    float descender = 0;  // below the baseline, negative
    float lineHeight = 0;
};

class GlyphCache {
public:
    static constexpr int kPageSize = 1024;
    // Past this many pages the cache starts over: a window resized again and again would
    // otherwise keep every size it was ever drawn at.
    static constexpr int kMaxPages = 4;
    // Every page starts with a block of full coverage in its top-left corner: flat shapes read
    // it, so that shapes and glyphs share one texture read and one draw call.
    static constexpr int kWhiteSize = 4;

    struct Page {
        std::vector<std::uint8_t> pixels;
        // Rows changed since the drawing layer last took them (empty when yMin >= yMax).
        int dirtyYMin = kPageSize, dirtyYMax = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    GlyphCache();
    ~GlyphCache();

    // The font's glyph for a code point; 0 when it has none.
    std::uint32_t glyphIndex(const text::Font& font, char32_t codePoint);
    // The font's own line (FontTraits::lineMetrics) when it has one, else its table's.
    FontMetrics metrics(const text::Font& font, int pixelSize);
    // Rasterises on first use. A glyph FreeType cannot load comes back empty.
    const GlyphInfo& glyph(const text::Font& font, int pixelSize, std::uint32_t glyphIndex);

    const std::vector<Page>& pages() const { return pages_; }
    // Makes the first page if there is none yet (a frame with shapes and no text).
    void ensurePage();
    void markUploaded(int page);
    // Goes up each time the cache starts over; places read before then are stale.
    std::uint64_t generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    // Bytes held by the pages.
    std::size_t bytes() const { return pages_.size() * std::size_t(kPageSize) * kPageSize; }

private:
    struct Key {
        const text::Font* font;
        int pixelSize;
        std::uint32_t glyph;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    bool setSize(const text::Font& font, int pixelSize);
    void addPage();
    bool place(int width, int height, int& page, int& x, int& y);
    void startOver();

    std::unordered_map<Key, GlyphInfo, KeyHash> glyphs_;
    std::unordered_map<Key, std::uint32_t, KeyHash> charMap_;
    std::vector<Page> pages_;
    std::uint64_t generation_ = 0;
};

}  // namespace qv::render
