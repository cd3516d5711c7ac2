// The drawn UI tree, kept from one use to the next and built again only when the UI changed, so
// that a frame's drawing and every pointer event read one tree instead of walking the scene each
// time. What can change it: the hierarchy's shape (activation, parenting, sibling order,
// components added, enabled, disabled or destroyed — the scene's hierarchy revision counts
// those), the layout fields of a rect transform (written directly, by code, layout groups,
// scrolling and scenario `set`s alike, so each drawn one is compared with what it was built
// from), a canvas's order or resolution, a list's viewport, and the screen size. Leans on the
// UI tree and the scene's hierarchy revision.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/ui_tree.h"

namespace qv::ui {

class UiTreeCache {
public:
    // The tree of `world` laid out on `screen`. The reference stays valid until the next call.
    const UiTree& get(const World& world, PixelSize screen);
    // Builds afresh on the next get().
    void invalidate() { world_ = nullptr; }
    // How many times the tree was built.
    std::uint64_t builds() const { return builds_; }

private:
    struct LaidOut {
        const RectTransform* rect;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    struct CanvasState {
        const Canvas* canvas;
        int sortOrder;
        Vec2 resolution;
    };
    struct ListState {
        const ScrollRect* scroll;
        const RectTransform* viewport;
    };

    bool current(const World& world, PixelSize screen) const;
    void remember();

    UiTree tree_;
    const World* world_ = nullptr;
    std::uint64_t revision_ = 0;
    std::uint64_t builds_ = 0;
    std::vector<LaidOut> laidOut_;
    std::vector<CanvasState> canvases_;
    std::vector<ListState> lists_;
};

}  // namespace qv::ui
