// The part of an image that a fill amount shows, as a polygon in window pixels: a bar growing
// from the left or from the bottom, or a sweep around a centre (a quarter from the bottom-left
// corner, a half from the bottom edge's middle, a whole turn from twelve o'clock), always
// clockwise. The first point is the fan's centre. Pure.
#pragma once

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/screen.h"

namespace qv::render {

using ui::PixelRect;

// Empty when nothing shows; the rectangle's four corners when all of it does.
std::vector<Vec2> fillPolygon(const PixelRect& box, ui::FillMethod method, float amount);

// The triangle of a dropdown's arrow, pointing down, centred in `box`.
std::vector<Vec2> downArrow(const PixelRect& box);

}  // namespace qv::render
