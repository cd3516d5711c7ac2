// Image: the checked fill amount.
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/ui_log.h"

namespace qv::ui {

void Image::setFillAmount(float amount) {
    if (!checkFinite(*this, "Image", "the fill amount", amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace qv::ui
