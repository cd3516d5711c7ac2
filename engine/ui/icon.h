// An icon of the engine's vector set (see icon_shapes.h), named by a plain word and drawn by the
// drawing layer inside its object's rectangle: as large as the rectangle's shorter side allows,
// centred, smooth at any size, in its colour. Like a label, it never catches the pointer, so an
// icon on a button passes its taps to the button, and it fades with a button that cannot be
// used. An unknown name is said once and draws nothing. Leans on the scene's component model
// and the icon set.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/render_instances.h"

namespace qv::ui {

class Icon : public Component {
public:
    // Ink (#1C262B), the colour of body text.
    Color color{0x1C / 255.0f, 0x26 / 255.0f, 0x2B / 255.0f, 1.0f};
    // Drawn flipped left to right: an arrow that points back in a right-to-left UI.
    bool mirrored = false;

    const std::string& icon() const { return icon_; }
    // A name of the set ("home", "back"...); an unknown one is reported and shows nothing.
    void setIcon(const std::string& name);
    // Whether the name is one the set has.
    bool known() const { return known_; }

    static DrawKind drawKind();
    void onEnable() override;
    void onDisable() override;

private:
    std::string icon_;
    bool known_ = false;
    RenderSlot drawn_;
};

}  // namespace qv::ui
