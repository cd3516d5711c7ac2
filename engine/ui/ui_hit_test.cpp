// Hit testing over the drawn tree, from the last drawn node back to the first.
#include "engine/ui/ui_hit_test.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace qv::ui {

bool catchesPointer(const UiNode& node) {
    const GameObject& o = *node.object;
    if (const auto* image = o.GetComponent<Image>(); image && image->enabled() && image->catchesPointer) return true;
    // A list catches the pointer anywhere in it, between and below its rows too, so that the
    // wheel and a drag scroll it wherever they start.
    if (const auto* scroll = o.GetComponent<ScrollRect>(); scroll && scroll->enabled()) return true;
    const auto* control = o.GetComponent<Selectable>();
    return control && control->enabled();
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
    }
    return hit;
}

}  // namespace qv::ui
