// ShapedText: shapes eagerly on change, so reading the shaped form is a plain field access.
#include "engine/text/shaped_text.h"

namespace qv::text {

ShapedText::ShapedText(std::string raw, const ShapeOptions& options) : raw_(std::move(raw)), options_(options) {
    reshape();
}

void ShapedText::setText(std::string_view raw) {
    if (raw == raw_) return;
    raw_.assign(raw);
    reshape();
}

void ShapedText::setOptions(const ShapeOptions& options) {
    if (options == options_) return;
    options_ = options;
    reshape();
}

void ShapedText::reshape() {
    shaped_ = shape(raw_, options_);
    ++revision_;
}

}  // namespace qv::text
