// GlyphCache: rasterising with FreeType and shelf packing. Glyphs are packed in rows of the
// height of their tallest glyph; text of one size makes rows of nearly one height, so little
// of a page is wasted. One pixel of space is kept around each glyph, so that linear filtering
// never reads a neighbour.
#include "engine/render/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace qv::render {
namespace {

// Keeps rasterised glyphs in a few pages of coverage bytes and remembers where each one lies. A
// request to glyph looks in the map first; on a miss it sets the face's size, renders through
// FreeType, asks place for room and copies the bitmap there. place fills only the last page,
// adding pages up to the limit and then emptying the whole cache. Each copy widens its page's
// range of changed rows, which markUploaded resets once the drawing layer has taken them.
constexpr int kPadding = 1;
const GlyphInfo kEmpty{};

}  // namespace

std::size_t GlyphCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.font);
    // The size fills the upper 32 bits and the glyph number the lower 32, so the two cannot
    // overlap before hashing.
    h ^= std::hash<std::uint64_t>()((std::uint64_t(k.pixelSize) << 32) | k.glyph) + 0x9e3779b97f4a7c15ull + (h << 6);
    return h;
}

GlyphCache::GlyphCache() = default;
GlyphCache::~GlyphCache() = default;

std::uint32_t GlyphCache::glyphIndex(const text::Font& font, char32_t codePoint) {
    // A character's index does not depend on size, so the size is 0 here and one entry serves
    // every size.
    const Key key{&font, 0, static_cast<std::uint32_t>(codePoint)};
    if (auto it = charMap_.find(key); it != charMap_.end()) return it->second;
    FT_Face face = font.face();
    const std::uint32_t index = face ? FT_Get_Char_Index(face, codePoint) : 0;
    charMap_.emplace(key, index);
    return index;
}

bool GlyphCache::setSize(const text::Font& font, int pixelSize) {
    FT_Face face = font.face();
    if (!face) return false;
    // The face is shared by every size; FreeType remembers only the last one set.
    if (face->size && face->size->metrics.y_ppem == pixelSize && face->size->metrics.x_ppem == pixelSize) return true;
    // A width of 0 tells FreeType to use the height for both.
    return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0;
}

FontMetrics GlyphCache::metrics(const text::Font& font, int pixelSize) {
    if (const auto& line = font.traits().lineMetrics) {
        const float px = float(pixelSize);
        return {line->ascender * px, line->descender * px, line->lineHeight * px};
    }
    if (!setSize(font, pixelSize)) return {float(pixelSize), 0, float(pixelSize)};
    const FT_Size_Metrics& m = font.face()->size->metrics;
    // FreeType gives these in 64ths of a pixel: 832 becomes 13.0.
    return {float(m.ascender) / 64.0f, float(m.descender) / 64.0f, float(m.height) / 64.0f};
}

// Clearing the map ends every GlyphInfo reference handed out by glyph, and the new generation
// tells holders of old places to fetch them again. The character map stays, since it holds no
// places.
void GlyphCache::startOver() {
    glyphs_.clear();
    pages_.clear();
    ++generation_;
}

bool GlyphCache::place(int width, int height, int& page, int& x, int& y) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    // The first try may find the last page full; the second runs on the page just added.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            // A full row is closed and the next starts below its tallest cell: with shelfY 0 and
            // shelfHeight 20, the new row begins at 20.
            if (p.shelfX + w > kPageSize) {
                p.shelfY += p.shelfHeight;
                p.shelfX = 0;
                p.shelfHeight = 0;
            }
            if (p.shelfY + h <= kPageSize) {
                page = int(pages_.size()) - 1;
                x = p.shelfX + kPadding;
                y = p.shelfY + kPadding;
                p.shelfX += w;
                p.shelfHeight = std::max(p.shelfHeight, h);
                return true;
            }
        }
        if (int(pages_.size()) >= kMaxPages) {
            log::info("Text: the glyph atlas is full; it starts over");
            startOver();
        }
        addPage();
    }
    return false;
}

void GlyphCache::addPage() {
    Page fresh;
    fresh.pixels.assign(std::size_t(kPageSize) * kPageSize, 0);
    for (int y = 0; y < kWhiteSize; ++y)
        for (int x = 0; x < kWhiteSize; ++x) fresh.pixels[std::size_t(y) * kPageSize + x] = 255;
    // The first row starts to the right of the white block and is at least as tall, so no glyph
    // can overwrite it.
    fresh.shelfX = kWhiteSize;
    fresh.shelfHeight = kWhiteSize;
    fresh.dirtyYMin = 0;
    fresh.dirtyYMax = kWhiteSize;
    pages_.push_back(std::move(fresh));
}

void GlyphCache::ensurePage() {
    if (pages_.empty()) addPage();
}

const GlyphInfo& GlyphCache::glyph(const text::Font& font, int pixelSize, std::uint32_t glyphIndex) {
    const Key key{&font, pixelSize, glyphIndex};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Failures return the shared empty glyph without storing it, so the next request tries again.
    if (!setSize(font, pixelSize)) return kEmpty;
    FT_Face face = font.face();
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return kEmpty;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    GlyphInfo info;
    info.advance = float(slot->advance.x) / 64.0f;
    info.left = static_cast<std::int16_t>(slot->bitmap_left);
    info.top = static_cast<std::int16_t>(slot->bitmap_top);
    if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        int page = 0, x = 0, y = 0;
        // If there is no room, the glyph keeps its advance but has no area, so text still moves on
        // by the right width.
        if (place(int(bm.width), int(bm.rows), page, x, y)) {
            Page& p = pages_[page];
            // Copied row by row because FreeType's row step may differ from the bitmap's width.
            for (unsigned row = 0; row < bm.rows; ++row)
                std::memcpy(&p.pixels[std::size_t(y + int(row)) * kPageSize + x], bm.buffer + row * bm.pitch, bm.width);
            p.dirtyYMin = std::min(p.dirtyYMin, y);
            p.dirtyYMax = std::max(p.dirtyYMax, y + int(bm.rows));
            info.page = static_cast<std::uint16_t>(page);
            info.x = static_cast<std::uint16_t>(x);
            info.y = static_cast<std::uint16_t>(y);
            info.width = static_cast<std::uint16_t>(bm.width);
            info.height = static_cast<std::uint16_t>(bm.rows);
        }
    }
    // Stored only after place, which may have cleared the map on the way.
    return glyphs_.emplace(key, info).first->second;
}

void GlyphCache::markUploaded(int page) {
    Page& p = pages_.at(std::size_t(page));
    // An inverted range lets the next min and max yield just the new rows: a glyph of 12 rows at y
    // 5 gives 5 to 17.
    p.dirtyYMin = kPageSize;
    p.dirtyYMax = 0;
}

}  // namespace qv::render
