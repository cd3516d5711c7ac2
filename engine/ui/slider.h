// The slider: a value kept inside a range, optionally whole numbers only, with an event when it
// changes. The loading bar and the audio progress bars are driven from code; the event is for
// controls that users drag. Leans on the engine's listener lists and the selectable gate.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/render_instances.h"
#include "engine/ui/selectable.h"

namespace qv::ui {

class Slider : public Selectable {
public:
    // Runs from the right end to the left: the fill starts at the right and a drag to the left
    // raises the value. Set on the Arabic and Urdu copies, where a bar starts where reading does.
    bool mirrored = false;

    // Called with the new value each time value() changes, except through SetValueWithoutNotify.
    Listeners<float> onValueChanged;
    // A user's press on the slider starts a drag, and letting go (or losing the pointer) ends it.
    Listeners<> onBeginDrag;
    Listeners<> onEndDrag;

    // Scene data may give the value before the range, so values are taken as given until the
    // slider is created and kept inside the range from then on; value() is always in range.
    float value() const { return fit(value_); }
    void setValue(float value) { set(value, true); }
    void SetValueWithoutNotify(float value) { set(value, false); }

    // The range. A bound that is not a finite number is logged and changes nothing. Moving a
    // bound brings the value back into range, with the event when that changes it. Bounds given
    // the wrong way round still make a range: the value stays between them.
    float minValue() const { return min_; }
    void setMinValue(float min);
    float maxValue() const { return max_; }
    void setMaxValue(float max);

    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool whole);

    // The value as a fraction of the range, 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void onCreate() override;

    // The kind of graphic it is drawn as, shown while it is live.
    static DrawKind drawKind();
    void onEnable() override;
    void onDisable() override;

private:
    float fit(float value) const;
    void set(float value, bool notify);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_ = false;
    bool ready_ = false;
    RenderSlot drawn_;
};

}  // namespace qv::ui
