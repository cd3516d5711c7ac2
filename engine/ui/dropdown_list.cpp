// Dropdown list placement.
#include "engine/ui/dropdown_list.h"

#include <algorithm>
#include <cmath>

namespace qv::ui {

// Turns a dropdown's rectangle into its list's box and row count, and a screen point back into a
// row.
int DropdownList::rowAt(Vec2 p) const {
    if (rows <= 0 || rowHeight <= 0 || !box.contains(p)) return -1;
    return std::clamp(int(std::floor((p.y - box.y) / rowHeight)), 0, rows - 1);
}

DropdownList dropdownList(const PixelRect& dropdown, int optionCount, PixelSize window) {
    DropdownList list;
    list.rowHeight = dropdown.height;
    if (optionCount <= 0 || dropdown.height <= 0) return list;
    const float below = float(window.height) - (dropdown.y + dropdown.height);
    const float above = dropdown.y;
    // With height 40 at y 500 in a 600 window, five options need 200 but have 60 below and 500
    // above, so the list opens upwards from y 300.
    const bool down = below >= dropdown.height * float(optionCount) || below >= above;
    const int fit = int(std::floor((down ? below : above) / dropdown.height));
    list.rows = std::clamp(optionCount, 0, std::max(fit, 1));
    const float height = dropdown.height * float(list.rows);
    list.box = {dropdown.x, down ? dropdown.y + dropdown.height : dropdown.y - height, dropdown.width, height};
    return list;
}

}  // namespace qv::ui
