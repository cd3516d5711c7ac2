// Hit testing over the drawn tree, from the last drawn node back to the first.
#include "engine/ui/ui_hit_test.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace qv::ui {

bool catchesPointer(const UiNode& node) {
    const GameObject& o = *node.object;
    if (const auto* image = o.GetComponent<Image>(); image && image->enabled() && image->catchesPointer) return true;
    // A list catches the pointer anywhere in it, between and below its rows too, so that the
    // wheel and a drag scroll it wherever they start.
    if (const auto* scroll = o.GetComponent<ScrollRect>(); scroll && scroll->enabled()) return true;
    if (const auto* stick = o.GetComponent<Joystick>(); stick && stick->enabled()) return true;
    const auto* control = o.GetComponent<Selectable>();
    return control && control->enabled();
}

bool coveredAfter(const UiTree& tree, std::size_t node) {
    const PixelRect window{0, 0, float(tree.window.width), float(tree.window.height)};
    // A pixel short of the edge still covers: layouts round.
    auto covers = [&](const PixelRect& r) {
        return r.x <= window.x + 1 && r.y <= window.y + 1 && r.x + r.width >= window.width - 1 &&
               r.y + r.height >= window.height - 1;
    };
    for (std::size_t i = node == kNoNode ? 0 : node + 1; i < tree.nodes.size(); ++i) {
        const UiNode& n = tree.nodes[i];
        if (covers(n.box) && covers(n.clip) && catchesPointer(n)) return true;
    }
    return false;
}

bool viewCovered(const UiTree& tree) {
    std::size_t stick = kNoNode;
    for (std::size_t i = tree.nodes.size(); i-- > 0 && stick == kNoNode;)
        if (const auto* j = tree.nodes[i].object->GetComponent<Joystick>(); j && j->enabled()) stick = i;
    return coveredAfter(tree, stick);
}

UiHit hitTest(const UiTree& tree, Vec2 pixel) {
    UiHit hit;
    for (std::size_t i = tree.nodes.size(); i-- > 0;) {
        const UiNode& n = tree.nodes[i];
        if (!n.box.contains(pixel) || !n.clip.contains(pixel) || !catchesPointer(n)) continue;
        hit.node = i;
        break;
    }
    for (std::size_t i = hit.node; i != kNoNode; i = tree.nodes[i].parent) {
        const GameObject& o = *tree.nodes[i].object;
        if (!hit.control)
            if (auto* c = o.GetComponent<Selectable>(); c && c->enabled()) hit.control = c;
        if (!hit.scroll)
            if (auto* s = o.GetComponent<ScrollRect>(); s && s->enabled()) hit.scroll = s;
        if (!hit.stick && !hit.control)
            if (auto* j = o.GetComponent<Joystick>(); j && j->enabled()) hit.stick = j;
    }
    return hit;
}

}  // namespace qv::ui
