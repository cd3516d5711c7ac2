// The text label: what it shows, in which font, size, colour, alignment and line spacing, and
// how its right-to-left text is shaped. The text is kept in reading order, as it was written;
// the renderer breaks it into lines in that order and only then reorders each line for display.
// A plain label shows its text as written; an ArabicText on the same object gives it the options
// of Arabic UI text, and the language manager hands it text with those options already applied.
// Leans on the scene's component model and on the text service's fonts and shaper.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/render_instances.h"
#include "engine/text/font.h"
#include "engine/text/shaped_text.h"

namespace qv::ui {

// Where the lines sit in the label's rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr Color kDefaultTextColor{0.196f, 0.196f, 0.196f, 1.0f};
inline constexpr int kDefaultFontSize = 14;

class Text : public Component {
public:
    Color color = kDefaultTextColor;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Multiplies the font's line height. Negative values are allowed and stack each line above
    // the one before it (right-to-left panels use -1).
    float lineSpacing = 1.0f;

    // In reading order.
    const std::string& text() const { return content_.text(); }
    void setText(std::string_view text);

    // How the text is shaped: harakat, digits and reading direction. As written by default.
    const qv::text::ShapeOptions& shaping() const { return content_.options(); }
    void setShaping(const qv::text::ShapeOptions& options);

    // May be empty: the renderer then uses its default font.
    const std::shared_ptr<const qv::text::Font>& font() const { return font_; }
    void setFont(std::shared_ptr<const qv::text::Font> font);

    int fontSize() const { return fontSize_; }
    // At least 1; anything else is logged and changes nothing.
    void setFontSize(int size);

    // The text shaped into presentation forms in display order, each paragraph as one line: what
    // a renderer without shaping of its own would draw. The renderer shapes the text itself.
    const std::string& shapedText() const { return content_.shaped(); }

    // Goes up whenever the text, its shaping, the font or the size changes, so that whoever lays
    // the lines out (the renderer) knows when to do it again.
    std::uint64_t layoutRevision() const { return revision_; }

    // The kind of graphic it is drawn as, shown while it is live.
    static DrawKind drawKind();
    void onEnable() override;
    void onDisable() override;

private:
    qv::text::ShapedText content_{{}, qv::text::kAsWritten};
    std::shared_ptr<const qv::text::Font> font_;
    int fontSize_ = kDefaultFontSize;
    std::uint64_t revision_ = 0;
    RenderSlot drawn_;
};

}  // namespace qv::ui
