// The icon set and its distances. Strokes are 2.2 units wide, about the weight of a caption's
// letters beside an icon of twice the caption's size; everything keeps a unit or more from the
// grid's edge so that the smoothing never meets it.
#include "engine/ui/icon_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace qv::ui {
namespace {

using Kind = IconPart::Kind;
constexpr float kLine = 2.2f;

IconPart stroke(std::vector<Vec2> points, float width = kLine, bool closed = false) {
    return {Kind::Stroke, std::move(points), width, closed, false};
}
IconPart fill(std::vector<Vec2> points, float rounding = 0.0f) {
    return {Kind::Fill, std::move(points), rounding, true, false};
}
IconPart disc(Vec2 centre, float radius, bool erase = false) {
    return {Kind::Disc, {centre}, 2 * radius, false, erase};
}
IconPart box(float x0, float y0, float x1, float y1, float rounding) {
    return fill({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, rounding);
}

IconShape gear() {
    IconShape s{"settings", {disc({12, 12}, 7.0f)}};
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = float(i) * 6.2831853f / kTeeth;
        const Vec2 d{std::cos(a), std::sin(a)};
        s.parts.push_back(stroke({Vec2(12, 12) + d * 6.0f, Vec2(12, 12) + d * 9.2f}, 3.8f));
    }
    s.parts.push_back(disc({12, 12}, 3.2f, true));
    return s;
}

std::vector<IconShape> makeIcons() {
    std::vector<IconShape> icons;
    icons.push_back(
        {"home",
         {stroke({{2.8f, 11.6f}, {12, 3.6f}, {21.2f, 11.6f}}),
          stroke({{5.6f, 9.6f}, {5.6f, 20.4f}, {18.4f, 20.4f}, {18.4f, 9.6f}}), box(10, 14.2f, 14, 20.4f, 0.6f)}});
    icons.push_back(gear());
    // The follow camera's icon: a camera.
    icons.push_back({"camera",
                     {box(3, 8, 21, 19, 2.0f), fill({{8.6f, 5}, {15.4f, 5}, {16.6f, 8}, {7.4f, 8}}, 1.0f),
                      disc({12, 13.4f}, 5.0f, true), disc({12, 13.4f}, 3.0f)}});
    // The free camera's icon: a view moved in any direction.
    icons.push_back(
        {"move",
         {stroke({{12, 3.2f}, {12, 20.8f}}), stroke({{3.2f, 12}, {20.8f, 12}}),
          stroke({{8.8f, 6.4f}, {12, 3.2f}, {15.2f, 6.4f}}), stroke({{8.8f, 17.6f}, {12, 20.8f}, {15.2f, 17.6f}}),
          stroke({{6.4f, 8.8f}, {3.2f, 12}, {6.4f, 15.2f}}), stroke({{17.6f, 8.8f}, {20.8f, 12}, {17.6f, 15.2f}})}});
    icons.push_back(
        {"map",
         {stroke({{3, 6}, {9, 3.6f}, {15, 6}, {21, 3.6f}, {21, 18}, {15, 20.4f}, {9, 18}, {3, 20.4f}}, kLine, true),
          stroke({{9, 3.6f}, {9, 18}}), stroke({{15, 6}, {15, 20.4f}})}});
    // A ring round a dot: the record mark of any recorder.
    icons.push_back({"record", {disc({12, 12}, 10.4f), disc({12, 12}, 8.6f, true), disc({12, 12}, 6.4f)}});
    icons.push_back({"stop", {box(6.6f, 6.6f, 17.4f, 17.4f, 2.0f)}});
    // The triangle's middle sits a little right of the grid's, where the eye puts its weight.
    icons.push_back({"play", {fill({{8, 5.4f}, {19.2f, 12}, {8, 18.6f}}, 2.0f)}});
    icons.push_back({"pause", {box(6.6f, 5.6f, 9.8f, 18.4f, 1.4f), box(14.2f, 5.6f, 17.4f, 18.4f, 1.4f)}});
    icons.push_back(
        {"arrow_left", {stroke({{20, 12}, {4.6f, 12}}, 2.4f), stroke({{10.6f, 6}, {4.6f, 12}, {10.6f, 18}}, 2.4f)}});
    icons.push_back(
        {"arrow_right", {stroke({{4, 12}, {19.4f, 12}}, 2.4f), stroke({{13.4f, 6}, {19.4f, 12}, {13.4f, 18}}, 2.4f)}});
    icons.push_back({"back", {stroke({{15, 4.6f}, {7.6f, 12}, {15, 19.4f}}, 2.6f)}});
    icons.push_back({"next", {stroke({{9, 4.6f}, {16.4f, 12}, {9, 19.4f}}, 2.6f)}});
    icons.push_back({"close", {stroke({{6, 6}, {18, 18}}, 2.4f), stroke({{18, 6}, {6, 18}}, 2.4f)}});
    return icons;
}

const std::vector<IconShape>& icons() {
    static const std::vector<IconShape> set = makeIcons();
    return set;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 q = ap - ab * t;
    return std::sqrt(q.x * q.x + q.y * q.y);
}

// Signed: negative inside, by the even-odd crossings of a ray to the right.
float polygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, segmentDistance(p, v[j], v[i]));
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

float partDistance(const IconPart& part, Vec2 p) {
    const std::vector<Vec2>& v = part.points;
    if (v.empty()) return std::numeric_limits<float>::max();
    switch (part.kind) {
        case Kind::Disc: {
            const Vec2 d = p - v[0];
            return std::sqrt(d.x * d.x + d.y * d.y) - part.width / 2;
        }
        case Kind::Fill:
            return polygonDistance(p, v) - part.width / 2;
        case Kind::Stroke: {
            float d = v.size() == 1 ? segmentDistance(p, v[0], v[0]) : std::numeric_limits<float>::max();
            for (std::size_t i = 1; i < v.size(); ++i) d = std::min(d, segmentDistance(p, v[i - 1], v[i]));
            if (part.closed && v.size() > 2) d = std::min(d, segmentDistance(p, v.back(), v.front()));
            return d - part.width / 2;
        }
    }
    return std::numeric_limits<float>::max();
}

}  // namespace

const IconShape* iconShape(std::string_view name) {
    for (const IconShape& icon : icons())
        if (icon.name == name) return &icon;
    return nullptr;
}

std::span<const std::string_view> iconNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const IconShape& icon : icons()) all.push_back(icon.name);
        return all;
    }();
    return names;
}

float iconDistance(const IconShape& icon, Vec2 p) {
    float d = std::numeric_limits<float>::max();
    for (const IconPart& part : icon.parts) {
        const float here = partDistance(part, p);
        d = part.erase ? std::max(d, -here) : std::min(d, here);
    }
    return d;
}

std::vector<unsigned char> iconCoverage(const IconShape& icon, int size, bool mirrored) {
    if (size < 1) return {};
    std::vector<unsigned char> out(std::size_t(size) * std::size_t(size));
    const float unitsPerPixel = kIconGrid / float(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float gx = (float(x) + 0.5f) * unitsPerPixel;
            const Vec2 p{mirrored ? kIconGrid - gx : gx, (float(y) + 0.5f) * unitsPerPixel};
            // A pixel is covered by how far its centre lies inside the edge, in pixels: half at
            // the edge itself, so that an edge crossing a pixel blends into its neighbours.
            const float inside = 0.5f - iconDistance(icon, p) / unitsPerPixel;
            out[std::size_t(y) * std::size_t(size) + std::size_t(x)] =
                static_cast<unsigned char>(std::lround(std::clamp(inside, 0.0f, 1.0f) * 255.0f));
        }
    }
    return out;
}

}  // namespace qv::ui
