// HarfBuzz's own shaping of one line with a font's file, for tests that compare what the layout
// drew with what the shaping library picks by itself for the same text.
#pragma once

#include <hb.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace qv::render::testing {

// The glyphs of `utf8` shaped as one run of Arabic script (or of what HarfBuzz guesses, for other
// text) in `direction`, from left to right as they stand on screen, the spaces left out as a
// label leaves them out.
inline std::vector<std::uint32_t> harfBuzzGlyphs(const text::Font& font, std::string_view utf8, const char* language,
                                                 hb_direction_t direction = HB_DIRECTION_RTL) {
    hb_blob_t* blob = hb_blob_create_from_file(font.path().c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* hbFont = hb_font_create(face);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), int(utf8.size()), 0, int(utf8.size()));
    hb_buffer_set_direction(buffer, direction);
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_language(buffer, hb_language_from_string(language, -1));
    hb_shape(hbFont, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    std::vector<std::uint32_t> out;
    for (unsigned i = 0; i < count; ++i)
        if (utf8[info[i].cluster] != ' ') out.push_back(info[i].codepoint);
    hb_buffer_destroy(buffer);
    hb_font_destroy(hbFont);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return out;
}

}  // namespace qv::render::testing
