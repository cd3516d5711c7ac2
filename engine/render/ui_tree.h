// The UI as it is drawn this frame: every active UI object of every canvas in drawing order
// (canvases by sort order, then each tree depth first in sibling order), with its rectangle in
// canvas units and in window pixels, and the clip of the scrolling list it sits in. Drawing and
// hit testing read the same list, so what is hit is what is drawn on top. Pure: it reads the
// scene and changes nothing. Leans on the UI object model and its layout rule.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/surface.h"
#include "engine/ui/rect_transform.h"

namespace qv {
class GameObject;
class World;
}  // namespace qv

namespace qv::ui {
class Canvas;
}

namespace qv::render {

// Window pixels, y down: (x, y) is the top-left corner.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    PixelRect intersect(const PixelRect& o) const;
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const PixelRect&) const = default;
};

// How a canvas's units map to the window: a uniform scale that fits the reference resolution
// in the window, centred; the margin a window of another shape leaves is the background.
struct CanvasView {
    float scale = 1;
    Vec2 offset{0, 0};
    Vec2 canvasSize{1920, 1080};

    static CanvasView fit(Vec2 canvasSize, PixelSize window);
    PixelRect toPixels(const ui::Rect& r) const;
    // A window point in canvas units (y up).
    Vec2 toCanvas(Vec2 pixel) const;
};

inline constexpr std::size_t kNoNode = static_cast<std::size_t>(-1);

struct UiNode {
    GameObject* object = nullptr;
    const ui::Canvas* canvas = nullptr;
    std::size_t parent = kNoNode;
    ui::Rect rect;
    PixelRect box;
    // What of the node may show: the window, or the viewport of its scrolling list.
    PixelRect clip;
    std::size_t view = 0;  // index into UiTree::views
};

struct UiTree {
    PixelSize window;
    std::vector<CanvasView> views;
    std::vector<UiNode> nodes;
};

// How deep below a root object a canvas is looked for: canvases sit at or near the top, and
// the 3D world below other roots is not walked every frame.
inline constexpr int kCanvasSearchDepth = 3;

UiTree buildUiTree(const World& world, PixelSize window);

// The root canvases of the world, active, in drawing order.
std::vector<const ui::Canvas*> rootCanvases(const World& world);

}  // namespace qv::render
