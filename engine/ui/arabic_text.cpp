// Self-shaping Arabic label: the raw text and its options go to the neighbouring label.
#include "engine/ui/arabic_text.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_log.h"

namespace qv::ui {

void ArabicText::setText(std::string_view raw) {
    if (raw == shaped_.text()) return;
    shaped_.setText(raw);
    if (ready_) show();
}

void ArabicText::setShaping(const qv::text::ShapeOptions& options) {
    if (options == shaped_.options()) return;
    shaped_.setOptions(options);
    if (ready_) show();
}

void ArabicText::onCreate() {
    ready_ = true;
    show();
}

void ArabicText::show() {
    if (Text* label = besideOrReport<Text>(*this, "ArabicText", "Text label", reportedMissingLabel_)) {
        label->setShaping(shaped_.options());
        label->setText(shaped_.text());
    }
}

}  // namespace qv::ui
