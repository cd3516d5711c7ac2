// A font asset: a name, the path of its font file and, opened on first use through FreeType,
// its glyph coverage. A font whose file is missing or unreadable logs one error line when it is
// first used and from then on reports no glyphs, so a label with a bad font shows nothing
// rather than stopping the app.
#pragma once

#include <memory>
#include <mutex>
#include <string>

struct FT_FaceRec_;

namespace qv::text {

class Font {
public:
    Font(std::string name, std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

    // True when the font file could be opened (opens it on the first call).
    bool isAvailable() const;

    // True when the font maps the code point to a glyph (FreeType's character map).
    bool hasGlyph(char32_t codePoint) const;

    // The FreeType face for the renderer, or null when the file could not be opened. Lives as
    // long as the font; FreeType faces are not thread-safe, so use it from one thread.
    FT_FaceRec_* face() const;

private:
    struct Library;
    void loadLocked() const;

    std::string name_;
    std::string path_;
    mutable std::mutex mutex_;
    mutable bool attempted_ = false;
    mutable FT_FaceRec_* face_ = nullptr;
    // Keeps FreeType alive until the last face is closed, whatever order statics die in.
    mutable std::shared_ptr<Library> library_;
};

}  // namespace qv::text
