// Dropdown: selection within the options, the caption and the change event.
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/ui_log.h"

namespace qv::ui {

// Keeps a selected index inside a list of options and the caption in step with it. Until
// onCreate() sets ready_, set() only stores the raw index, with no caption or event; onCreate()
// then clamps it. From there setValue() and accepted user picks from select() share the path
// through set().
int Dropdown::fit(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::set(int index, bool notify) {
    if (!ready_) {
        value_ = index;
        return;
    }
    const int fitted = fit(index);
    // Compared with the fitted value, not the stored one: with value_ 4 and the options cut to
    // two, value() is already 1, so setting 1 raises no event.
    const bool changed = fitted != value();
    value_ = fitted;
    // Refreshed even without a change: the options may have been replaced under the caption.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

bool Dropdown::select(int index) {
    if (!acceptsUserAction()) return false;
    // Checked here because set() would clamp a bad pick to a neighbouring option and select it.
    if (index < 0 || index >= static_cast<int>(options.size())) {
        reportBadData(
            *this, "Dropdown",
            "no option " + std::to_string(index) + " to pick (" + std::to_string(options.size()) + " options)");
        return false;
    }
    setValue(index);
    return true;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back(DropdownOption{t});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    captionText->setText(options.empty() ? std::string() : options[static_cast<std::size_t>(value())].text);
}

void Dropdown::onCreate() {
    ready_ = true;
    value_ = fit(value_);
    RefreshShownValue();
}

DrawKind Dropdown::drawKind() {
    static const DrawKind kind = drawKindNamed("Dropdown");
    return kind;
}

void Dropdown::onEnable() {
    drawn_.showInUi(*this, drawKind());
}

void Dropdown::onDisable() {
    drawn_.hide();
}

}  // namespace qv::ui
