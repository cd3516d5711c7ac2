// The self-shaping Arabic label: it keeps the raw text in its own text property and shows it,
// shaped for a left-to-right renderer (diacritics dropped, Arabic-Indic digits), in the text
// label on the same object. It shapes again only when its raw text changes, so text handed to
// it raw is shaped once, never twice. Breaking long lines to the label's width must happen on
// the raw text before shaping; that needs glyph widths and comes with the drawing layer. Leans
// on the text service's ShapedText and on the text label.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/text/shaped_text.h"

namespace qv::ui {

class ArabicText : public Component {
public:
    // The raw text, as given.
    const std::string& text() const { return shaped_.text(); }
    // Shapes the new text and shows it in the label; the same text again does no work.
    void setText(std::string_view raw);

    // What the label shows.
    const std::string& shapedText() const { return shaped_.shaped(); }

    // The raw text from scene data is shown when the object first becomes active, once the
    // label beside it exists. A missing label is reported once.
    void onCreate() override;

private:
    void show();

    qv::text::ShapedText shaped_;
    bool ready_ = false;
    bool reportedMissingLabel_ = false;
};

}  // namespace qv::ui
