// A font asset: a name, the path of its font file, the line labels give it and, opened on first
// use through FreeType, its glyph coverage. A font whose file is missing or unreadable logs
// one error line when it is first used and from then on reports no glyphs, so a label with a bad
// font shows nothing rather than stopping the app.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct FT_FaceRec_;

namespace qv::text {

// A line of text in ems (multiples of the pixel size): how far ink reaches above the baseline and
// below it (negative), and the step from one baseline to the next.
struct LineMetrics {
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

struct FontTraits {
    // The line labels give the face, when the face's own table suits them badly (one made for
    // stacked marks that UI text never has, say). Otherwise the table's.
    std::optional<LineMetrics> lineMetrics{};
};

// The font's shaping state (HarfBuzz), made on first use; see engine/text/glyph_run.h.
class RunShaping;
struct RunShapingDeleter {
    void operator()(RunShaping* shaping) const;
};

class Font {
public:
    Font(std::string name, std::string path, FontTraits traits = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    const FontTraits& traits() const { return traits_; }

    // True when the font file could be opened (opens it on the first call).
    bool isAvailable() const;

    // True when the font maps the code point to a glyph (FreeType's character map).
    bool hasGlyph(char32_t codePoint) const;

    // The FreeType face for the renderer, or null when the file could not be opened. Lives as
    // long as the font; FreeType faces are not thread-safe, so use it from one thread.
    FT_FaceRec_* face() const;

    // The shaping state, made on first use. Thread-safe.
    RunShaping& shaping() const;

    // A face of the font's file of its own, on the FreeType library the font uses: for the
    // shaper, which keeps its own size on it. Null when the font could not be opened. Given back
    // with closeFace(), before the font goes.
    FT_FaceRec_* openFace() const;
    void closeFace(FT_FaceRec_* face) const;

private:
    struct Library;
    void loadLocked() const;

    std::string name_;
    std::string path_;
    FontTraits traits_;
    mutable std::once_flag shapingOnce_;
    mutable std::unique_ptr<RunShaping, RunShapingDeleter> shaping_;
    mutable std::mutex mutex_;
    mutable bool attempted_ = false;
    mutable FT_FaceRec_* face_ = nullptr;
    // Keeps FreeType alive until the last face is closed, whatever order statics die in.
    mutable std::shared_ptr<Library> library_;
};

}  // namespace qv::text
