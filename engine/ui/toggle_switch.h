// The on/off toggle switch: a public on/off flag, a change event, and a handle that slides
// between the off end (0) and the on end (1) when the switch changes, for the drawing layer to
// place the handle and pick the on or off pictures. A settings panel that opens writes the flag
// and shows it at once, without the slide. The handle's travel is computed from game time, so
// the switch costs nothing per frame. Leans on the listener lists, game time and the
// selectable gate.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/render_instances.h"
#include "engine/ui/selectable.h"

namespace qv::ui {

class ToggleSwitch : public Selectable {
public:
    // The public flag. Writing it directly raises no event and leaves the handle where it is,
    // until ShowStateInstantly() (or a change through SetIsOn) shows the flag.
    bool isOn = false;
    // Seconds the handle takes from one end to the other; 0 or less moves it at once.
    float animationDuration = 0.2f;

    // Called with the new flag after each change through SetIsOn or a user's tap.
    Listeners<bool> onValueChanged;

    // A user's tap: refused (false, nothing changes) unless acceptsUserAction(); otherwise
    // flips the flag as SetIsOn does.
    bool click();

    // Changes the flag, slides the handle towards its new end and raises onValueChanged; does
    // nothing when the flag already has that value.
    void SetIsOn(bool on);
    // The same change and slide, without the event.
    void SetIsOnWithoutNotify(bool on);

    // Puts the handle at the end that the flag names, with no slide.
    void ShowStateInstantly();

    // Where the handle is now: 0 the off end, 1 the on end.
    float handlePosition() const;
    bool animating() const { return handlePosition() != target_; }

    // The flag from scene data is shown as it is when the switch first appears.
    void onCreate() override { ShowStateInstantly(); }

    // The kind of graphic it is drawn as, shown while it is live.
    static DrawKind drawKind();
    void onEnable() override;
    void onDisable() override;

private:
    void change(bool on, bool notify);

    float from_ = 0.0f;
    float target_ = 0.0f;
    double slideStart_ = 0.0;
    RenderSlot drawn_;
};

}  // namespace qv::ui
