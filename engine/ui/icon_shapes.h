// The engine's set of vector icons, by name: each is a few strokes and fills on a 24-unit grid
// (y down), measured by a signed distance, so that the drawing layer covers a pixel by how far
// its centre lies from the ink and gets smooth edges at any size. Parts apply in order: a part
// that erases cuts what came before it (the lens out of a camera, the hole of a gear). Names
// are plain words a scene writes ("home", "back"); directional icons point the way a
// left-to-right reader expects and are mirrored for the other direction. Pure.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace qv::ui {

// The side of the grid an icon is drawn on.
inline constexpr float kIconGrid = 24.0f;

struct IconPart {
    enum class Kind {
        Stroke,  // a line through `points` of `width`, round at its ends and joints
        Fill,    // the polygon `points`, grown by `width` / 2 (rounded corners when above 0)
        Disc,    // a disc at points[0] of radius `width` / 2
    };
    Kind kind = Kind::Stroke;
    std::vector<Vec2> points;
    float width = 2.0f;
    bool closed = false;  // a stroke that returns to its first point
    bool erase = false;   // cuts this part out of the parts before it
};

struct IconShape {
    std::string_view name;
    std::vector<IconPart> parts;
};

// The icon called `name`, or null when the set has none by that name.
const IconShape* iconShape(std::string_view name);
// Every name in the set, in a fixed order.
std::span<const std::string_view> iconNames();

// How far `p` (grid units) lies outside the icon's ink: negative inside, 0 on the edge.
float iconDistance(const IconShape& icon, Vec2 p);

// The icon's coverage on a square of `size` pixels, row by row from the top, 0..255 per pixel;
// flipped left to right when `mirrored`. Empty for a size below 1.
std::vector<unsigned char> iconCoverage(const IconShape& icon, int size, bool mirrored);

}  // namespace qv::ui
