// The crowd's neighbour grid: a counting sort of the walkers by cell.
#include "engine/crowd/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace qv::crowd {

// Sorts walkers into grid cells in linear time, so that the items of a cell, and of neighbouring
// cells in a row, lie side by side in the arrays. configure sizes everything and must come first,
// build does the sort, and refresh then rewrites positions and velocities in the order build left
// in id_. n must stay within the capacity given, as build does not grow the arrays.
void SpatialGrid::configure(glm::vec2 min, glm::vec2 max, float cell, std::size_t capacity) {
    cell_ = cell;
    inverse_ = 1 / cell;
    origin_ = min;
    // At least one cell each way, so clamping to the last index never gives -1.
    w_ = std::max(1, int(std::ceil((max.x - min.x) * inverse_)));
    h_ = std::max(1, int(std::ceil((max.y - min.y) * inverse_)));
    start_.assign(std::size_t(w_) * std::size_t(h_) + 1, 0);
    ++capacity;  // room for the user's pilgrim
    cellOf_.resize(capacity), id_.resize(capacity), pos_.resize(capacity), vel_.resize(capacity);
    radius_.resize(capacity);
}

void SpatialGrid::build(const glm::vec2* pos, const glm::vec2* vel, const float* radius, std::size_t n,
                        glm::vec2 extraPos, glm::vec2 extraVel, float extraRadius) {
    const std::size_t total = n + (extraRadius > 0 ? 1 : 0);
    std::fill(start_.begin(), start_.end(), 0);
    extra_ = 0xffffffffu;
    auto at = [&](std::size_t i) { return i < n ? pos[i] : extraPos; };
    for (std::size_t i = 0; i < total; ++i) {
        const glm::vec2 p = at(i);
        const auto c = uint32_t(cellY(p.y) * w_ + cellX(p.x));
        cellOf_[i] = c;
        // Counted one place up, so the running sum leaves each cell's start at its own index:
        // counts 2, 0, 1 become 0, 2, 2, 3.
        ++start_[c + 1];
    }
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    // Each cell's next free place, counted up from its start; the starts are restored below.
    for (std::size_t i = 0; i < total; ++i) {
        const uint32_t k = start_[cellOf_[i]]++;
        id_[k] = uint32_t(i);
        if (i == n) extra_ = k;
        pos_[k] = at(i);
        vel_[k] = i < n ? vel[i] : extraVel;
        radius_[k] = i < n ? radius[i] : extraRadius;
    }
    // Placing moved each start on to its cell's end, which is the next cell's start: 2, 2, 3, 3
    // shifts back to 0, 2, 2, 3. Going downwards reads each value before it is overwritten.
    for (std::size_t c = start_.size() - 1; c > 0; --c) start_[c] = start_[c - 1];
    start_[0] = 0;
}

void SpatialGrid::refresh(const glm::vec2* pos, const glm::vec2* vel, std::size_t n, glm::vec2 extraPos,
                          glm::vec2 extraVel) {
    // Whether the extra item is there was settled by the last build, so n must be the same as
    // then.
    const std::size_t total = n + (extra_ != 0xffffffffu ? 1 : 0);
    for (std::size_t k = 0; k < total; ++k) {
        const uint32_t i = id_[k];
        pos_[k] = i < n ? pos[i] : extraPos;
        vel_[k] = i < n ? vel[i] : extraVel;
    }
}

std::size_t SpatialGrid::bytes() const {
    return start_.capacity() * sizeof(uint32_t) + (cellOf_.capacity() + id_.capacity()) * sizeof(uint32_t) +
           (pos_.capacity() + vel_.capacity()) * sizeof(glm::vec2) + radius_.capacity() * sizeof(float);
}

}  // namespace qv::crowd
