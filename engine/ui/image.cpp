// Image: the checked fill amount.
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/ui_log.h"

namespace qv::ui {

// Keeps the shown share of an image within 0..1 and registers its drawing while enabled.
void Image::setFillAmount(float amount) {
    // Checked before the clamp, which would not turn a NaN into a number.
    if (!checkFinite(*this, "Image", "the fill amount", amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

DrawKind Image::drawKind() {
    static const DrawKind kind = drawKindNamed("Image");
    return kind;
}

void Image::onEnable() {
    drawn_.showInUi(*this, drawKind());
}

void Image::onDisable() {
    drawn_.hide();
}

}  // namespace qv::ui
