// Control state tints. Fading alone would let a disabled green button pass for an enabled pale
// one; taking most of the colour away as well makes "not now" unmistakable.
#include "engine/render/ui_look.h"

namespace qv::render::look {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color tint(Color base, ControlState state) {
    switch (state) {
        case ControlState::Normal:
            return base;
        case ControlState::Hovered:
            return mix(base, Color{1, 1, 1, base.a}, 0.12f);
        case ControlState::Pressed:
            return mix(base, Color{0, 0, 0, base.a}, 0.18f);
        case ControlState::Disabled: {
            const float grey = 0.3f * base.r + 0.59f * base.g + 0.11f * base.b;
            Color c = mix(base, Color{grey, grey, grey, base.a}, 0.7f);
            c.a *= 0.5f;
            return c;
        }
    }
    return base;
}

}  // namespace qv::render::look
