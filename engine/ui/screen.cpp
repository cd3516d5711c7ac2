// Pixel rectangles and the canvas scaling.
#include "engine/ui/screen.h"

#include <algorithm>

namespace qv::ui {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Clamped at zero because rectangles that miss each other give a negative span: x 0..10
    // against 20..30 is 10 - 20. A zero width or height makes contains() false everywhere.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

CanvasView CanvasView::fit(Vec2 canvasSize, PixelSize screen) {
    CanvasView v;
    v.canvasSize = canvasSize;
    // Leaves scale at 1, so toCanvas() still has a nonzero divisor.
    if (canvasSize.x <= 0 || canvasSize.y <= 0 || screen.width <= 0 || screen.height <= 0) return v;
    // The tighter axis wins: 1000x500 on 1280x720 gives min(1.28, 1.44) = 1.28, leaving 40-pixel
    // bands above and below.
    v.scale = std::min(float(screen.width) / canvasSize.x, float(screen.height) / canvasSize.y);
    v.offset = {(float(screen.width) - canvasSize.x * v.scale) * 0.5f,
                (float(screen.height) - canvasSize.y * v.scale) * 0.5f};
    return v;
}

PixelRect CanvasView::toPixels(const Rect& r) const {
    return {offset.x + r.x * scale, offset.y + (canvasSize.y - r.yMax()) * scale, r.width * scale, r.height * scale};
}

Vec2 CanvasView::toCanvas(Vec2 p) const {
    return {(p.x - offset.x) / scale, canvasSize.y - (p.y - offset.y) / scale};
}

}  // namespace qv::ui
