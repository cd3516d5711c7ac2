// The text label: what it shows, in which font, size, colour, alignment and line spacing. The
// renderer draws the shown text glyph after glyph strictly left to right and never reorders it:
// right-to-left text reaches a label already shaped (by the language manager, or by an
// ArabicText on the same object). Leans on the scene's component model and the font assets of
// the text service.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/text/font.h"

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

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    // May be empty: the renderer then uses its default font.
    const std::shared_ptr<const qv::text::Font>& font() const { return font_; }
    void setFont(std::shared_ptr<const qv::text::Font> font);

    int fontSize() const { return fontSize_; }
    // At least 1; anything else is logged and changes nothing.
    void setFontSize(int size);

    // The text exactly as the renderer draws it, left to right.
    const std::string& shapedText() const { return text_; }

    // Goes up whenever the text, the font or the size changes, so that whoever lays the lines
    // out (the renderer) knows when to do it again.
    std::uint64_t layoutRevision() const { return revision_; }

private:
    std::string text_;
    std::shared_ptr<const qv::text::Font> font_;
    int fontSize_ = kDefaultFontSize;
    std::uint64_t revision_ = 0;
};

}  // namespace qv::ui
