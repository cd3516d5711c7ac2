// Building the drawn UI tree: the same anchor rule as RectTransform::canvasRect, applied once
// per object from the canvas down instead of once per object up to the canvas.
#include "engine/render/ui_tree.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"

namespace qv::render {
namespace {

// Flattens the active canvases of a world into one list of nodes, parents before children, so that
// later entries draw over earlier ones. rootCanvases gathers the canvases through findCanvases and
// sorts them; buildUiTree then fits a view for each, adds its canvas node and lets Builder::visit
// append the descendants. Rectangles and clips pass down the recursion as arguments, while nodes
// refer to parents and views by index, because the vectors may reallocate as they grow.
void findCanvases(const GameObject& o, int depth, std::vector<const ui::Canvas*>& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* c = o.GetComponent<ui::Canvas>()) {
        if (c->enabled()) out.push_back(c);
        // A canvas ends the search on its branch even when it is disabled, so canvases nested
        // below it are not reported.
        return;
    }
    // Roots start at depth 0, so with a limit of 3 a canvas three levels below a root is still
    // found.
    if (depth >= kCanvasSearchDepth) return;
    for (const auto& child : o.children()) findCanvases(*child, depth + 1, out);
}

struct Builder {
    UiTree& tree;
    std::size_t view;

    void visit(GameObject& o, std::size_t parent, const ui::Rect& parentRect, const PixelRect& clip) {
        if (!o.activeInHierarchy()) return;
        const CanvasView& cv = tree.views[view];
        UiNode node;
        node.object = &o;
        node.canvas = tree.nodes[parent].canvas;
        node.parent = parent;
        node.view = view;
        if (const auto* rt = o.GetComponent<ui::RectTransform>())
            node.rect = ui::rectInParent(parentRect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition,
                                         rt->sizeDelta);
        else
            node.rect = parentRect;
        node.box = cv.toPixels(node.rect);
        node.clip = clip;
        const std::size_t index = tree.nodes.size();
        tree.nodes.push_back(node);

        PixelRect childClip = clip;
        // A scrolling list shows its rows only inside its viewport.
        if (const auto* scroll = o.GetComponent<ui::ScrollRect>(); scroll && scroll->enabled()) {
            const ui::Rect viewport = scroll->viewport ? ui::rectOf(scroll->viewport->gameObject()) : node.rect;
            // Intersecting with the inherited clip keeps a nested list inside the outer one. Only
            // the children get the narrower clip; the list's own node keeps the one it was given.
            childClip = clip.intersect(cv.toPixels(viewport));
        }
        const ui::Rect rect = node.rect;
        for (const auto& child : o.children()) visit(*child, index, rect, childClip);
    }
};

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that do not meet get size zero, not a negative one: spans 0 to 100 and 150 to 200
    // give 100 - 150, raised to 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

CanvasView CanvasView::fit(Vec2 canvasSize, PixelSize window) {
    CanvasView v;
    v.canvasSize = canvasSize;
    // An empty canvas or window keeps scale 1 and no offset, so toCanvas has no zero scale to
    // divide by.
    if (canvasSize.x <= 0 || canvasSize.y <= 0 || window.width <= 0 || window.height <= 0) return v;
    // The smaller ratio wins so that both sides fit: 1920 x 1080 in a 1280 x 1024 window takes
    // 0.667 over 0.948, which covers 1280 x 720 and gives an offset of (0, 152).
    v.scale = std::min(float(window.width) / canvasSize.x, float(window.height) / canvasSize.y);
    v.offset = {(float(window.width) - canvasSize.x * v.scale) * 0.5f, (float(window.height) - canvasSize.y * v.scale) * 0.5f};
    return v;
}

PixelRect CanvasView::toPixels(const ui::Rect& r) const {
    // Canvas y runs up and pixel y down, so the top edge, yMax, becomes the pixel y.
    return {offset.x + r.x * scale, offset.y + (canvasSize.y - r.yMax()) * scale, r.width * scale, r.height * scale};
}

Vec2 CanvasView::toCanvas(Vec2 p) const {
    return {(p.x - offset.x) / scale, canvasSize.y - (p.y - offset.y) / scale};
}

std::vector<const ui::Canvas*> rootCanvases(const World& world) {
    std::vector<const ui::Canvas*> out;
    for (Scene* scene : world.loadedScenes())
        for (const auto& root : scene->roots()) findCanvases(*root, 0, out);
    // Equal orders keep scene order: the later canvas draws on top.
    std::stable_sort(out.begin(), out.end(), [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

UiTree buildUiTree(const World& world, PixelSize window) {
    UiTree tree;
    tree.window = window;
    const PixelRect screen{0, 0, float(window.width), float(window.height)};
    for (const ui::Canvas* canvas : rootCanvases(world)) {
        tree.views.push_back(CanvasView::fit(canvas->referenceResolution(), window));
        Builder b{tree, tree.views.size() - 1};
        const std::size_t first = tree.nodes.size();
        GameObject& root = *canvas->gameObject();
        // The canvas node itself names its canvas; its descendants inherit it from there.
        tree.nodes.push_back(UiNode{&root, canvas, kNoNode, canvas->rect(), tree.views.back().toPixels(canvas->rect()),
                                    screen, b.view});
        for (const auto& child : root.children()) b.visit(*child, first, canvas->rect(), screen);
    }
    return tree;
}

}  // namespace qv::render
