// Icon: the checked name.
#include "engine/ui/icon.h"

#include "engine/ui/icon_shapes.h"
#include "engine/ui/ui_log.h"

namespace qv::ui {

// Keeps an icon's name with a flag for whether the set has it, and shows its drawing while
// enabled. Setting the same name again returns early, so a bad name is not reported on every
// repeat.
void Icon::setIcon(const std::string& name) {
    if (name == icon_) return;
    icon_ = name;
    known_ = iconShape(name) != nullptr;
    if (!known_ && !name.empty()) {
        std::string names;
        for (std::string_view n : iconNames()) names += (names.empty() ? "" : ", ") + std::string(n);
        reportBadData(*this, "Icon", "there is no icon '" + name + "' (the icons are " + names + ")");
    }
}

DrawKind Icon::drawKind() {
    static const DrawKind kind = drawKindNamed("Icon");
    return kind;
}

void Icon::onEnable() {
    drawn_.showInUi(*this, drawKind());
}

void Icon::onDisable() {
    drawn_.hide();
}

}  // namespace qv::ui
