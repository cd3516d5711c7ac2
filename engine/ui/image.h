// The image: a sprite tinted by a colour, optionally shown only in part (a progress bar's fill
// amount). The sprite is an asset named by the path of its picture; decoding the picture is the
// drawing layer's work. Leans on the scene's component model.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/render_instances.h"

namespace qv::ui {

// A picture asset, by the path of its file under the media folder.
struct Sprite {
    std::string path;
};

// How a part of the image is shown when fillAmount is below 1.
enum class FillMethod {
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial90,
    Radial180,
    Radial360,
};

class Image : public Component {
public:
    // May be empty: the image is then a plain rectangle of its colour.
    std::shared_ptr<const Sprite> sprite;
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Keep the sprite's proportions inside the rectangle rather than stretching it.
    bool preserveAspect = false;
    // Rounded corners, in canvas units. Below 0 the drawing layer's default applies: rounded
    // for a control's own image, square for anything else.
    float cornerRadius = -1.0f;
    // False for a picture that only shows something (a notice over the screen): the pointer
    // then passes through it to whatever is beneath.
    bool catchesPointer = true;

    // 0 shows nothing, 1 the whole image.
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a finite number is logged and changes nothing.
    void setFillAmount(float amount);

    // The kind of graphic it is drawn as, shown while it is live.
    static DrawKind drawKind();
    void onEnable() override;
    void onDisable() override;

private:
    float fillAmount_ = 1.0f;
    RenderSlot drawn_;
};

}  // namespace qv::ui
