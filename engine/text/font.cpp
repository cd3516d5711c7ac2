// Font: FreeType faces opened lazily. One FreeType library serves every font; creating and
// closing faces on it is locked, as FreeType asks for a shared library.
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <string>

#include "engine/core/log.h"

namespace qv::text {

struct Font::Library {
    FT_Library handle = nullptr;
    std::mutex mutex;

    Library() {
        if (FT_Init_FreeType(&handle) != 0) {
            handle = nullptr;
            log::error("Fonts: FreeType could not be started; no font has glyphs");
        }
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }

    static std::shared_ptr<Library> shared() {
        static const std::shared_ptr<Library> library = std::make_shared<Library>();
        return library;
    }
};

Font::Font(std::string name, std::string path, FontTraits traits)
    : name_(std::move(name)), path_(std::move(path)), traits_(std::move(traits)) {}

Font::~Font() {
    // The shaper's face lives on the library too, which this font may be the last to hold.
    shaping_.reset();
    if (face_) {
        std::lock_guard lock(library_->mutex);
        FT_Done_Face(face_);
    }
}

void Font::loadLocked() const {
    if (attempted_) return;
    attempted_ = true;

    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) {
        log::error("Font \"" + name_ + "\": font file not found: " + path_);
        return;
    }
    library_ = Library::shared();
    if (!library_->handle) return;

    FT_Face face = nullptr;
    FT_Error err;
    {
        std::lock_guard lock(library_->mutex);
        err = FT_New_Face(library_->handle, path_.c_str(), 0, &face);
    }
    if (err != 0) {
        log::error("Font \"" + name_ + "\": cannot read font file " + path_ + " (FreeType error " +
                   std::to_string(err) + ")");
        return;
    }
    // FreeType picks a Unicode map itself when the font has one; ask for it anyway, since a font
    // without one cannot answer for code points at all.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        log::error("Font \"" + name_ + "\": " + path_ + " has no Unicode character map");
        std::lock_guard lock(library_->mutex);
        FT_Done_Face(face);
        return;
    }
    face_ = face;
}

bool Font::isAvailable() const {
    std::lock_guard lock(mutex_);
    loadLocked();
    return face_ != nullptr;
}

bool Font::hasGlyph(char32_t codePoint) const {
    std::lock_guard lock(mutex_);
    loadLocked();
    return face_ && FT_Get_Char_Index(face_, codePoint) != 0;
}

FT_FaceRec_* Font::openFace() const {
    if (!face()) return nullptr;
    FT_Face own = nullptr;
    std::lock_guard lock(library_->mutex);
    if (FT_New_Face(library_->handle, path_.c_str(), 0, &own) != 0) return nullptr;
    if (FT_Select_Charmap(own, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(own);
        return nullptr;
    }
    return own;
}

void Font::closeFace(FT_FaceRec_* own) const {
    if (!own) return;
    std::lock_guard lock(library_->mutex);
    FT_Done_Face(own);
}

FT_FaceRec_* Font::face() const {
    std::lock_guard lock(mutex_);
    loadLocked();
    return face_;
}

}  // namespace qv::text
