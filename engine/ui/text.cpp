// Text label: the values whose change means the lines must be laid out again.
#include "engine/ui/text.h"

#include "engine/core/main_thread.h"
#include "engine/ui/ui_log.h"

namespace qv::ui {

void Text::setText(std::string_view text) {
    QV_ASSERT_MAIN_THREAD("Text::setText");
    // Equal text leaves revision_ alone, so assigning the same string every frame costs the
    // renderer no new layout.
    if (text == content_.text()) return;
    content_.setText(text);
    ++revision_;
}

void Text::setShaping(const qv::text::ShapeOptions& options) {
    QV_ASSERT_MAIN_THREAD("Text::setShaping");
    if (options == content_.options()) return;
    content_.setOptions(options);
    ++revision_;
}

void Text::setFont(std::shared_ptr<const qv::text::Font> font) {
    // Compares pointers, not font contents: a different Font object counts as a change even if it
    // holds the same face.
    if (font == font_) return;
    font_ = std::move(font);
    ++revision_;
}

void Text::setFontSize(int size) {
    // Rejected before anything is stored, so a size of 0 keeps the previous size and revision.
    if (size < 1) {
        reportBadData(*this, "Text", "the font size must be at least 1, got " + std::to_string(size));
        return;
    }
    if (size == fontSize_) return;
    fontSize_ = size;
    ++revision_;
}

DrawKind Text::drawKind() {
    // Looked up on the first call, then shared by all labels.
    static const DrawKind kind = drawKindNamed("Text");
    return kind;
}

void Text::onEnable() {
    drawn_.showInUi(*this, drawKind());
}

void Text::onDisable() {
    drawn_.hide();
}

}  // namespace qv::ui
