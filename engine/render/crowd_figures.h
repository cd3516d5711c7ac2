// The shapes a crowd is drawn with, as plain geometry (no GL): a simple figure of a man in
// ihram and of a woman in an abaya for the middle distance, a flat quad for the far figures,
// and the near figures' model parts copied into the same vertex form. Every vertex says how it
// is painted (the figure's garment, its skin, or the part's own colour), so one instanced draw
// colours a whole figure from two colours per agent.
//
// Figures stand on the origin, 1 unit of model height is a metre, and they face -Z, as the
// pilgrim models do.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/mesh.h"
#include "engine/core/math.h"

namespace qv::render {

// How a vertex takes its colour; the numbers are the shader's.
enum class FigurePaint : int { Garment = 0, Skin = 1, Own = 2 };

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
// A part of a near figure: the mesh with every vertex painted `paint`.
FigureGeometry figurePart(const assets::Mesh& mesh, FigurePaint paint);
// The far figures' quad: x in -0.5..0.5, y in 0..1, facing -Z; the shader turns it to the eye.
FigureGeometry buildFigureQuad();

}  // namespace qv::render
