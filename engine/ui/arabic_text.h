// The self-shaping Arabic label: it keeps the raw text in its own text property, with the
// shaping options of Arabic UI text (diacritics dropped, Arabic-Indic digits, read from the
// right), and hands both to the text label on the same object, which breaks the raw text into
// lines in reading order and shapes it as it draws. Text handed to it raw is therefore shaped
// once, never twice. Leans on the text service's ShapedText and on the text label.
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

    // Arabic UI text's options unless told otherwise; Urdu text keeps its harakat and writes its
    // own digits. The label beside it gets them with the text.
    const qv::text::ShapeOptions& shaping() const { return shaped_.options(); }
    void setShaping(const qv::text::ShapeOptions& options);

    // The text shaped into presentation forms in display order, each paragraph as one line: what
    // a renderer without shaping of its own would draw.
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
