// Building the drawn UI tree: the same anchor rule as RectTransform::canvasRect, applied once
// per object from the canvas down instead of once per object up to the canvas.
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"

namespace qv::ui {
namespace {

// Collects at most one canvas per branch: the search stops at the first one met, and a disabled
// canvas stops it too, so nothing beneath it is listed. A canvas nested in another is left to
// Builder, which visits it as an ordinary node.
void findCanvases(const GameObject& o, int depth, std::vector<const Canvas*>& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* c = o.GetComponent<Canvas>()) {
        if (c->enabled()) out.push_back(c);
        return;
    }
    // A root has depth 0, so with a limit of 3 a canvas three levels below its root is still found
    // and one four levels below is not.
    if (depth >= kCanvasSearchDepth) return;
    for (const auto& child : o.children()) findCanvases(*child, depth + 1, out);
}

// Appends one canvas's descendants to the tree, each parent before its children. An inactive
// object is skipped with its whole subtree.
struct Builder {
    UiTree& tree;
    std::size_t view;

    void visit(GameObject& o, std::size_t parent, const Rect& parentRect, const PixelRect& clip) {
        if (!o.activeInHierarchy()) return;
        // This reference outlives the recursion below because visiting adds to nodes only, never
        // to views.
        const CanvasView& cv = tree.views[view];
        UiNode node;
        node.object = &o;
        node.canvas = tree.nodes[parent].canvas;
        node.parent = parent;
        node.view = view;
        node.rectTransform = o.GetComponent<RectTransform>();
        if (const RectTransform* rt = node.rectTransform)
            node.rect =
                rectInParent(parentRect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta);
        else
            node.rect = parentRect;
        node.box = cv.toPixels(node.rect);
        node.clip = clip;
        // Kept as an index because the children's push_back calls may reallocate nodes, which
        // would leave a reference dangling.
        const std::size_t index = tree.nodes.size();
        tree.nodes.push_back(node);

        PixelRect childClip = clip;
        // A scrolling list shows its rows only inside its viewport.
        if (const auto* scroll = o.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
            // The node was copied into the tree above, so the list has to be set on that copy and
            // not on the local one.
            tree.nodes[index].scroll = scroll;
            const Rect viewport = scroll->viewport ? rectOf(scroll->viewport->gameObject()) : node.rect;
            // Only descendants get the narrower clip; the list's own node keeps the outer one.
            // Intersecting keeps a list inside another list within both viewports.
            childClip = clip.intersect(cv.toPixels(viewport));
        }
        const Rect rect = node.rect;
        for (const auto& child : o.children()) visit(*child, index, rect, childClip);
    }
};

}  // namespace

// Sort orders 0, 5, 0 in scene order come out as first, third, second.
std::vector<const Canvas*> rootCanvases(const World& world) {
    std::vector<const Canvas*> out;
    for (Scene* scene : world.loadedScenes())
        for (const auto& root : scene->roots()) findCanvases(*root, 0, out);
    // Equal orders keep scene order: the later canvas draws on top.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

UiTree buildUiTree(const World& world, PixelSize screen) {
    UiTree tree;
    buildUiTree(world, screen, tree);
    return tree;
}

// Nodes hold plain pointers into the scene, so a tree must not be read after one of its objects is
// destroyed. Refilling also makes earlier node indices meaningless.
void buildUiTree(const World& world, PixelSize window, UiTree& tree) {
    tree.views.clear();
    tree.nodes.clear();
    tree.window = window;
    const PixelRect screen{0, 0, float(window.width), float(window.height)};
    for (const Canvas* canvas : rootCanvases(world)) {
        tree.views.push_back(CanvasView::fit(canvas->referenceResolution(), window));
        // The view is pushed first, so its index is the new size less one.
        Builder b{tree, tree.views.size() - 1};
        const std::size_t first = tree.nodes.size();
        GameObject& root = *canvas->gameObject();
        // The canvas node itself names its canvas; its descendants inherit it from there.
        tree.nodes.push_back(
            UiNode{&root, canvas, kNoNode, canvas->rect(), tree.views.back().toPixels(canvas->rect()), screen, b.view});
        for (const auto& child : root.children()) b.visit(*child, first, canvas->rect(), screen);
    }
}

// A linear search, giving an index that holds for this build of the tree only.
std::size_t nodeOf(const UiTree& tree, const GameObject* object) {
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
        if (tree.nodes[i].object == object) return i;
    return kNoNode;
}

}  // namespace qv::ui
