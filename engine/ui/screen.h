// The screen the UI is laid out on: its size and rectangles in pixels (y down), the canvas
// scaling that fits a canvas's reference resolution into it, and pointers on it. The window and the headless runner
// lay the UI out the same way, so a control sits on the same pixels in both. Pure.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace qv::ui {

// Drawable pixels; a high-DPI window has more pixels than window points.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size the window opens at, and the screen a headless run lays the UI out on: a phone held
// sideways. Headless and windowed clicks then land on the same controls.
inline constexpr PixelSize kDefaultScreen{1280, 720};

// Pixels, y down: (x, y) is the top-left corner.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    PixelRect intersect(const PixelRect& o) const;
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const PixelRect&) const = default;
};

// How a canvas's units map to the screen: a uniform scale that fits the reference resolution
// in the screen, centred; the margin a screen of another shape leaves is the background.
struct CanvasView {
    float scale = 1;
    Vec2 offset{0, 0};
    Vec2 canvasSize{1920, 1080};

    static CanvasView fit(Vec2 canvasSize, PixelSize screen);
    PixelRect toPixels(const Rect& r) const;
    // A screen point in canvas units (y up).
    Vec2 toCanvas(Vec2 pixel) const;
};

enum class PointerPhase { Down, Move, Up, Cancel };

// A mouse button or a finger, in screen pixels with y down, as platforms give it.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    Vec2 position{0, 0};
    // Which pointer: 0 is the mouse, touches count from 1.
    std::int64_t pointer = 0;
    // Whether the primary button (or a finger) is held.
    bool held = false;
};

}  // namespace qv::ui
