// The UI as it is drawn: every active UI object of every canvas in drawing order (canvases by
// sort order, then each tree depth first in sibling order), with its rectangle in canvas units
// and in screen pixels, and the clip of the scrolling list it sits in. Drawing and hit testing
// read the same list, so what is hit is what is drawn on top. Building it reads the scene and
// changes nothing; UiTreeCache keeps one until the UI changes. Leans on the UI object model,
// its layout rule and the canvas scaling.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace qv {
class GameObject;
class World;
}  // namespace qv

namespace qv::ui {

class Canvas;
class ScrollRect;

inline constexpr std::size_t kNoNode = static_cast<std::size_t>(-1);

struct UiNode {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    std::size_t parent = kNoNode;
    Rect rect;
    PixelRect box;
    // What of the node may show: the screen, or the viewport of its scrolling list.
    PixelRect clip;
    std::size_t view = 0;  // index into UiTree::views
    // What the node was laid out from: its own rect transform (null: it fills its parent) and,
    // when it is a scrolling list, the list.
    const RectTransform* rectTransform = nullptr;
    const ScrollRect* scroll = nullptr;
};

struct UiTree {
    PixelSize window;
    std::vector<CanvasView> views;
    std::vector<UiNode> nodes;
};

// How deep below a root object a canvas is looked for: canvases sit at or near the top, and
// the 3D world below other roots is not walked.
inline constexpr int kCanvasSearchDepth = 3;

UiTree buildUiTree(const World& world, PixelSize screen);
// The same into `out`, whose storage is reused.
void buildUiTree(const World& world, PixelSize screen, UiTree& out);

// The root canvases of the world, active, in drawing order.
std::vector<const Canvas*> rootCanvases(const World& world);

// The drawn node of an object, or kNoNode when it is not drawn.
std::size_t nodeOf(const UiTree& tree, const GameObject* object);

}  // namespace qv::ui
