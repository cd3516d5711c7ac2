// The shapes a crowd is drawn with, as plain geometry (no GL): a simple figure of a man in
// ihram and of a woman in an abaya for the middle distance, and a flat outline for the far
// figures (the near ones are the rigged pilgrim models, crowd_near_figures.h). Every vertex says
// how it is painted (the figure's garment or its skin), so one instanced draw colours a whole
// figure from two colours per agent.
//
// Figures stand on the origin, 1 unit of model height is a metre, and they face +Z, as the
// pilgrim models arrive from their files.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/mesh.h"
#include "engine/core/math.h"

namespace qv::render {

// How a vertex takes its colour; the numbers are the shader's.
enum class FigurePaint : int { Garment = 0, Skin = 1 };

struct FigureVertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float paint = 0.0f;  // a FigurePaint
};

struct FigureGeometry {
    std::vector<FigureVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from outside
};

// The middle distance's figures: a few dozen vertices each.
FigureGeometry buildSimpleMan();
FigureGeometry buildSimpleWoman();
// The far figures: each an outline of seven corners (the feet, the shoulders, the sides and the
// top of the head) that the shader places facing the eye from the corner's number. Their
// triangles for `agents` figures, whose corners are numbered 7 k .. 7 k + 6, into `out`.
inline constexpr int kFarCorners = 7;
void farFigureIndices(std::size_t agents, std::vector<std::uint32_t>& out);

}  // namespace qv::render
