// The poses a near figure of the crowd is drawn in, sampled once from its model's clips when
// the crowd starts: the walk ("walk") and the standing ("idle") at even steps through each
// cycle, as the skin's joint matrices, so that thousands of agents walk through one table of
// poses that never changes, each at a phase of its own. Also how much ground a walk cycle
// covers, from the foot that is planted, so that the drawing can match the cycle to each agent's
// speed. And the crowd's own coarse meshes. No GL here.
#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/crowd/crowd_root.h"

namespace qv {

// The grid cell of the near figures' coarse meshes, in metres: coarser than a lone figure's
// (model_lod.h), since two dozen of them are drawn, most of them a few metres off or more.
inline constexpr float kCrowdCoarseCell = 0.08f;
// Below this many triangles a part is drawn as it is even from afar.
inline constexpr std::size_t kCrowdCoarsenAbove = 200;

// Poses sampled over a walk cycle and over a standing one.
inline constexpr int kCrowdWalkPoses = 24;
inline constexpr int kCrowdIdlePoses = 8;

// Fills `figure`'s skin, joints, poses and walk from its model and parts (model and parts set);
// parts not on the first part's skin are dropped. False with `why` when the parts have no skin.
bool sampleCrowdPoses(CrowdFigureModel& figure, std::string& why);
// The crowd's own copy of `figure`'s model, lighter than a lone figure's: its parts' meshes as
// the lone figure's coarse ones (a software rasteriser cannot set up two dozen figures of tens
// of thousands of triangles each a frame), with coarser ones still of kCrowdCoarseCell for
// those farther off; the meshes no part shows left empty.
void makeCrowdModel(CrowdFigureModel& figure);

}  // namespace qv
