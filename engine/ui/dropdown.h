// The dropdown: a list of options, the selected index, and the caption label that shows the
// selected option. Code fills the options (file names, language names) and selects by index;
// a user's pick goes through the selectable gate. Leans on the listener lists, the text label
// and the selectable gate.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/render_instances.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace qv::ui {

struct DropdownOption {
    std::string text;
};

class Dropdown : public Selectable {
public:
    // Code may change the list directly; RefreshShownValue() then brings the caption up to date.
    std::vector<DropdownOption> options;
    // The label that shows the selected option's text; may be empty.
    Ref<Text> captionText;

    // Called with the new index each time the selection changes, except through
    // SetValueWithoutNotify.
    Listeners<int> onValueChanged;

    // The selected index, always a valid option (0 when there are none). As with a slider,
    // scene data may give it before the options: it is kept in range from creation on.
    int value() const { return fit(value_); }
    // Clamps to the options, shows the selected option in the caption and raises
    // onValueChanged when the selection changed.
    void setValue(int index) { set(index, true); }
    void SetValueWithoutNotify(int index) { set(index, false); }

    // A user's pick. Refused (false) unless acceptsUserAction(); an index outside the options
    // is logged and refused.
    bool select(int index);

    void AddOptions(const std::vector<std::string>& texts);
    // Empties the list and selects 0, without the event.
    void ClearOptions();
    // Writes the selected option's text (empty with no options) into captionText.
    void RefreshShownValue();

    void onCreate() override;

    // The kind of graphic it is drawn as, shown while it is live.
    static DrawKind drawKind();
    void onEnable() override;
    void onDisable() override;

private:
    int fit(int index) const;
    void set(int index, bool notify);

    int value_ = 0;
    bool ready_ = false;
    RenderSlot drawn_;
};

}  // namespace qv::ui
