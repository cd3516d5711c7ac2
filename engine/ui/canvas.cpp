// Canvas: the checked reference resolution.
#include "engine/ui/canvas.h"

#include <cmath>
#include <string>

#include "engine/ui/ui_log.h"

namespace qv::ui {

// Takes a size only when both sides are finite and above zero; a bad one is reported and the
// previous resolution stays.
void Canvas::setReferenceResolution(Vec2 size) {
    // Infinity would pass the > 0 tests alone; NaN fails both kinds.
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) {
        reportBadData(*this, "Canvas",
                      "the reference resolution must be positive, got " + std::to_string(size.x) + " x " +
                          std::to_string(size.y));
        return;
    }
    referenceResolution_ = size;
}

}  // namespace qv::ui
