// Fill polygons. A sweep's edge runs straight between the rectangle's corners, so the polygon
// needs only the sweep's two ends and the corners the sweep passes: it is exact, not sampled.
#include "engine/render/fill_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from `c` (inside the rectangle or on its edge) at `angle` (radians, clockwise
// from +x, y down) leaves the rectangle.
Vec2 exitPoint(const PixelRect& r, Vec2 c, float angle) {
    const Vec2 d{std::cos(angle), std::sin(angle)};
    const float inf = std::numeric_limits<float>::infinity();
    const float tx = d.x > 1e-6f ? (r.x + r.width - c.x) / d.x : d.x < -1e-6f ? (r.x - c.x) / d.x : inf;
    const float ty = d.y > 1e-6f ? (r.y + r.height - c.y) / d.y : d.y < -1e-6f ? (r.y - c.y) / d.y : inf;
    const float t = std::max(0.0f, std::min(tx, ty));
    return c + d * t;
}

}  // namespace

std::vector<Vec2> fillPolygon(const PixelRect& r, ui::FillMethod method, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return {};
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    if (amount >= 1) return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    switch (method) {
        case ui::FillMethod::Horizontal: {
            const float x = x0 + r.width * amount;
            return {{x0, y0}, {x, y0}, {x, y1}, {x0, y1}};
        }
        case ui::FillMethod::Vertical: {
            const float y = y1 - r.height * amount;
            return {{x0, y}, {x1, y}, {x1, y1}, {x0, y1}};
        }
        default:
            break;
    }
    Vec2 c;
    float start = 0, sweep = 0;
    if (method == ui::FillMethod::Radial90) {
        c = {x0, y1};
        start = -kPi / 2;
        sweep = kPi / 2;
    } else if (method == ui::FillMethod::Radial180) {
        c = {(x0 + x1) / 2, y1};
        start = kPi;
        sweep = kPi;
    } else {
        c = r.center();
        start = -kPi / 2;
        sweep = 2 * kPi;
    }
    const float end = start + sweep * amount;
    std::vector<float> angles{start, end};
    for (Vec2 corner : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}) {
        const Vec2 d = corner - c;
        if (std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f) continue;
        float a = std::atan2(d.y, d.x);
        while (a < start) a += 2 * kPi;
        if (a > start && a < end) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> points{c};
    for (float a : angles) points.push_back(exitPoint(r, c, a));
    return points;
}

std::vector<Vec2> downArrow(const PixelRect& box) {
    const float w = std::min(box.width, box.height) * 0.5f;
    const Vec2 c = box.center();
    return {{c.x - w / 2, c.y - w / 4}, {c.x + w / 2, c.y - w / 4}, {c.x, c.y + w / 4}};
}

}  // namespace qv::render
