// ShapedText: the shaped form is made on the first read after a change; reading it again is a
// plain field access.
#include "engine/text/shaped_text.h"

namespace qv::text {

ShapedText::ShapedText(std::string raw, const ShapeOptions& options) : raw_(std::move(raw)), options_(options) {
    changed();
}

void ShapedText::setText(std::string_view raw) {
    if (raw == raw_) return;
    raw_.assign(raw);
    changed();
}

void ShapedText::setOptions(const ShapeOptions& options) {
    if (options == options_) return;
    options_ = options;
    changed();
}

const std::string& ShapedText::shaped() const {
    if (stale_) {
        shaped_ = shape(raw_, options_);
        stale_ = false;
    }
    return shaped_;
}

}  // namespace qv::text
