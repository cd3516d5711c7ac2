// Where an open dropdown shows its options: a list of rows as tall as the dropdown, below it,
// or above it when the screen has no room below; rows that fit in neither are left out. The
// renderer draws it and the pointer picks from it with the same numbers. Pure.
#pragma once

#include "engine/ui/ui_tree.h"

namespace qv::ui {

struct DropdownList {
    PixelRect box;
    float rowHeight = 0;
    int rows = 0;

    PixelRect row(int index) const { return {box.x, box.y + rowHeight * float(index), box.width, rowHeight}; }
    // The row under a screen point, or -1.
    int rowAt(Vec2 pixel) const;
};

DropdownList dropdownList(const PixelRect& dropdown, int optionCount, PixelSize window);

}  // namespace qv::ui
