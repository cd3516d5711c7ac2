// Input field: the limit in code points, focus with the whole text selected, and the events.
#include "engine/ui/input_field.h"

#include "engine/text/utf8.h"

namespace qv::ui {

namespace {

bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

}  // namespace

void InputField::assign(std::string_view text, bool notify) {
    std::u32string points = qv::text::decodeUtf8(text);
    if (characterLimit > 0 && points.size() > static_cast<std::size_t>(characterLimit))
        points.resize(static_cast<std::size_t>(characterLimit));
    std::string limited = qv::text::encodeUtf8(points);
    if (limited == text_) return;
    text_ = std::move(limited);
    show();
    if (notify) onValueChanged.Invoke(text_);
}

bool InputField::type(const std::string& typed) {
    if (!acceptsUserAction()) return false;
    if (!editing_) {
        editing_ = true;
        replaceOnType_ = true;
    }
    for (char32_t c : qv::text::decodeUtf8(typed)) {
        if (isControl(c)) continue;
        if (replaceOnType_) {
            text_.clear();
            replaceOnType_ = false;
        }
        // Counted afresh each time: a listener may have set the text in between.
        if (characterLimit > 0 && qv::text::decodeUtf8(text_).size() >= static_cast<std::size_t>(characterLimit)) break;
        qv::text::appendUtf8(text_, c);
        show();
        onValueChanged.Invoke(text_);
        // A listener may have switched the field (or its panel) off; typing stops there.
        if (!editing_ || !acceptsUserAction()) break;
    }
    return true;
}

bool InputField::endEdit() {
    if (!editing_) return false;
    editing_ = false;
    replaceOnType_ = false;
    onEndEdit.Invoke(text_);
    return true;
}

void InputField::show() {
    if (textComponent) textComponent->setText(text_);
    // Switched by the label's own enabled flag, not its object, so that showing the field never
    // activates or deactivates objects in the middle of a scene's creation.
    if (placeholder) placeholder->setEnabled(text_.empty());
}

DrawKind InputField::drawKind() {
    static const DrawKind kind = drawKindNamed("InputField");
    return kind;
}

void InputField::onEnable() {
    drawn_.showInUi(*this, drawKind());
}

void InputField::onDisable() {
    editing_ = false;
    drawn_.hide();
}

}  // namespace qv::ui
