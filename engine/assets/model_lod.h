// Coarser copies of a model's meshes for figures seen from afar, where a cloth of ten thousand
// triangles covers a few hundred pixels: vertices snapped to a grid and merged, the first vertex
// of each cell standing for it with its skin weights, texture coordinates and blend-shape
// offsets (so the coarse figure bends and drapes as the fine one does), and the triangles that
// collapse dropped. No GL here.
#pragma once

#include "engine/assets/model.h"

namespace qv::assets {

// Below this many triangles a primitive is left as it is.
inline constexpr std::size_t kCoarsenAbove = 1500;
// The grid's cell, in metres: about three pixels of a pilgrim who stands 150 pixels tall.
inline constexpr float kCoarseCell = 0.04f;

ModelPrimitive coarsened(const ModelPrimitive& p, float cell);
// Fills each mesh's `coarse` primitives (one per primitive; a small one left empty).
void makeCoarseMeshes(Model& model);

}  // namespace qv::assets
