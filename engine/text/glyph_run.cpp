// Run shaping with HarfBuzz over FreeType (hb-ft). Each font gets a FreeType face of its own for
// shaping, set to one pixel per font unit, apart from the one the glyph cache rasterises with,
// so that neither changes the other's size; positions are then 1/64 of a font unit and do not
// depend on the pixel size, and one shaped word serves every size a label is drawn at.
#include "engine/text/glyph_run.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace qv::text {

class RunShaping {
public:
    explicit RunShaping(const Font& font) : owner_(font) {
        face_ = font.openFace();  // a font that cannot be opened has said so, once
        if (!face_ || face_->units_per_EM == 0) return;
        // One pixel per font unit, positions in 1/64 of a unit: exact, and independent of the
        // sizes labels are drawn at.
        const unsigned upem = face_->units_per_EM;
        if (FT_Set_Pixel_Sizes(face_, upem, upem) != 0) return;
        font_ = hb_ft_font_create(face_, nullptr);
        hb_ft_font_set_load_flags(font_, FT_LOAD_NO_HINTING);
        toEm_ = 1.0f / float(upem * 64);
    }
    ~RunShaping() {
        if (font_) hb_font_destroy(font_);
        owner_.closeFace(face_);
    }
    RunShaping(const RunShaping&) = delete;
    RunShaping& operator=(const RunShaping&) = delete;

    bool usable() const { return font_ != nullptr; }

    // The glyphs of one word, clusters counted from the word's start; shaped on first use.
    const std::vector<RunGlyph>& word(std::u32string_view word, const RunRequest& run);
    void forget() { words_.clear(); }

    std::mutex mutex;

private:
    void shape(std::u32string_view word, const RunRequest& run, std::vector<RunGlyph>& out) const;

    // Past this many words a font's memory starts over; the app's texts hold far fewer.
    static constexpr std::size_t kMaxWords = 8192;

    const Font& owner_;
    FT_Face face_ = nullptr;
    hb_font_t* font_ = nullptr;
    float toEm_ = 0;
    std::u32string key_;
    std::unordered_map<std::u32string, std::vector<RunGlyph>> words_;
};

void RunShapingDeleter::operator()(RunShaping* shaping) const {
    delete shaping;
}

RunShaping& Font::shaping() const {
    std::call_once(shapingOnce_, [this] { shaping_.reset(new RunShaping(*this)); });
    return *shaping_;
}

namespace {

hb_buffer_t* buffer() {
    struct Owned {
        hb_buffer_t* buffer = hb_buffer_create();
        ~Owned() { hb_buffer_destroy(buffer); }
    };
    thread_local Owned owned;
    return owned.buffer;
}

}  // namespace

Script scriptOf(char32_t c) {
    return Script(hb_unicode_script(hb_unicode_funcs_get_default(), c));
}

bool takesScriptOfNeighbours(Script s) {
    return s == kCommonScript || s == kInheritedScript || s == kUnknownScript;
}

void RunShaping::shape(std::u32string_view word, const RunRequest& run, std::vector<RunGlyph>& out) const {
    hb_buffer_t* b = buffer();
    hb_buffer_clear_contents(b);
    static_assert(sizeof(char32_t) == sizeof(std::uint32_t));
    hb_buffer_add_utf32(b, reinterpret_cast<const std::uint32_t*>(word.data()), int(word.size()), 0, int(word.size()));
    hb_buffer_set_direction(b, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_flags(b, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    if (!takesScriptOfNeighbours(run.script)) hb_buffer_set_script(b, hb_script_t(run.script));
    hb_buffer_guess_segment_properties(b);
    // Without a language the face's default forms are used, whatever the machine's locale says.
    hb_buffer_set_language(b,
                           run.language.empty() ? HB_LANGUAGE_INVALID : hb_language_from_string(run.language.code, -1));
    hb_shape(font_, b, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, &count);
    out.reserve(out.size() + count);
    for (unsigned i = 0; i < count; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, float(pos[i].x_advance) * toEm_,
                       float(pos[i].x_offset) * toEm_, float(pos[i].y_offset) * toEm_});
}

const std::vector<RunGlyph>& RunShaping::word(std::u32string_view word, const RunRequest& run) {
    key_.clear();
    key_.push_back(run.rightToLeft ? U'R' : U'L');
    key_.push_back(char32_t(run.script));
    for (char c : run.language.view()) key_.push_back(char32_t(c));
    key_.push_back(0);
    key_.append(word);
    if (auto it = words_.find(key_); it != words_.end()) return it->second;
    if (words_.size() >= kMaxWords) words_.clear();
    std::vector<RunGlyph> glyphs;
    shape(word, run, glyphs);
    return words_.emplace(key_, std::move(glyphs)).first->second;
}

void shapeRun(const Font& font, const RunRequest& run, std::vector<RunGlyph>& out) {
    RunShaping& shaping = font.shaping();
    if (!shaping.usable() || run.text.empty()) return;

    // The words in reading order: each ends after the spaces that follow it.
    thread_local std::vector<std::size_t> starts;
    starts.clear();
    const std::u32string_view t = run.text;
    for (std::size_t i = 0; i < t.size();) {
        starts.push_back(i);
        while (i < t.size() && t[i] != U' ') ++i;
        while (i < t.size() && t[i] == U' ') ++i;
    }
    starts.push_back(t.size());

    std::lock_guard lock(shaping.mutex);
    const std::size_t words = starts.size() - 1;
    for (std::size_t k = 0; k < words; ++k) {
        // Right to left, the last word stands leftmost.
        const std::size_t w = run.rightToLeft ? words - 1 - k : k;
        const std::size_t begin = starts[w];
        for (RunGlyph g : shaping.word(t.substr(begin, starts[w + 1] - begin), run)) {
            g.cluster += std::uint32_t(begin);
            out.push_back(g);
        }
    }
}

void forgetShapedWords(const Font& font) {
    RunShaping& shaping = font.shaping();
    std::lock_guard lock(shaping.mutex);
    shaping.forget();
}

}  // namespace qv::text
