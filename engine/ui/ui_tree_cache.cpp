// The cached UI tree: a revision check first (nothing in the old tree is touched before it
// passes, since its objects may be gone), then the laid-out fields of every drawn object.
#include "engine/ui/ui_tree_cache.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"

namespace qv::ui {

const UiTree& UiTreeCache::get(const World& world, PixelSize screen) {
    if (current(world, screen)) return tree_;
    buildUiTree(world, screen, tree_);
    world_ = &world;
    revision_ = hierarchyRevision();
    ++builds_;
    remember();
    return tree_;
}

bool UiTreeCache::current(const World& world, PixelSize screen) const {
    if (world_ != &world || revision_ != hierarchyRevision() || !(tree_.window == screen)) return false;
    for (const LaidOut& l : laidOut_) {
        const RectTransform& r = *l.rect;
        if (r.anchorMin != l.anchorMin || r.anchorMax != l.anchorMax || r.pivot != l.pivot ||
            r.anchoredPosition != l.anchoredPosition || r.sizeDelta != l.sizeDelta)
            return false;
    }
    for (const CanvasState& c : canvases_)
        if (c.canvas->sortOrder != c.sortOrder || c.canvas->referenceResolution() != c.resolution) return false;
    for (const ListState& l : lists_)
        if (l.scroll->viewport.get() != l.viewport) return false;
    return true;
}

void UiTreeCache::remember() {
    laidOut_.clear();
    canvases_.clear();
    lists_.clear();
    for (const UiNode& n : tree_.nodes) {
        if (const RectTransform* r = n.rectTransform)
            laidOut_.push_back({r, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta});
        if (n.parent == kNoNode) canvases_.push_back({n.canvas, n.canvas->sortOrder, n.canvas->referenceResolution()});
        if (n.scroll) lists_.push_back({n.scroll, n.scroll->viewport.get()});
    }
}

}  // namespace qv::ui
