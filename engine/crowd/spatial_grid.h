// A uniform grid over the crowd's floor, rebuilt every step by a counting sort: the walkers'
// positions, velocities and radii copied in cell order, so that a neighbour search reads a few
// runs of memory instead of jumping about. The sort is stable (slot order within a cell), so
// every walker sees his neighbours in the same order whatever the number of threads.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace qv::crowd {

class SpatialGrid {
public:
    // The floor from min to max in cells of `cell` metres, for up to `capacity` items; a
    // position outside is kept in the nearest edge cell.
    void configure(glm::vec2 min, glm::vec2 max, float cell, std::size_t capacity);
    // Sorts n items; the item n (the user's pilgrim) is added when extraRadius > 0.
    void build(const glm::vec2* pos, const glm::vec2* vel, const float* radius, std::size_t n, glm::vec2 extraPos,
               glm::vec2 extraVel, float extraRadius);

    // Brings the sorted copies up to date with new places, the order and cells kept (the items
    // have moved less than the margin the caller allows for).
    void refresh(const glm::vec2* pos, const glm::vec2* vel, std::size_t n, glm::vec2 extraPos, glm::vec2 extraVel);

    int cellX(float x) const { return clampCell(int((x - origin_.x) * inverse_), w_); }
    int cellY(float y) const { return clampCell(int((y - origin_.y) * inverse_), h_); }
    float cellSize() const { return cell_; }

    // Calls f(begin, end) for the runs of sorted items [begin, end) in the cells that a disc of
    // `range` round p touches, one run per row of cells, in a fixed order; ids()[k] is the
    // slot of item k.
    template <class F>
    void forEachRun(glm::vec2 p, float range, F&& f) const {
        const int x0 = cellX(p.x - range), x1 = cellX(p.x + range);
        const int y0 = cellY(p.y - range), y1 = cellY(p.y + range);
        for (int y = y0; y <= y1; ++y) f(start_[std::size_t(y * w_ + x0)], start_[std::size_t(y * w_ + x1 + 1)]);
    }
    // Calls f(k) for every item k of those runs.
    template <class F>
    void forEachNear(glm::vec2 p, float range, F&& f) const {
        forEachRun(p, range, [&](uint32_t begin, uint32_t end) {
            for (uint32_t k = begin; k < end; ++k) f(k);
        });
    }

    const glm::vec2* positions() const { return pos_.data(); }
    const glm::vec2* velocities() const { return vel_.data(); }
    const float* radii() const { return radius_.data(); }
    const uint32_t* ids() const { return id_.data(); }
    // Where the extra item (the user's pilgrim) is in the sorted arrays; past them when absent.
    uint32_t extraIndex() const { return extra_; }
    std::size_t bytes() const;

private:
    static int clampCell(int c, int n) { return c < 0 ? 0 : (c >= n ? n - 1 : c); }

    glm::vec2 origin_{0};
    float cell_ = 1, inverse_ = 1;
    int w_ = 1, h_ = 1;
    uint32_t extra_ = 0xffffffffu;
    std::vector<uint32_t> start_;  // w*h + 1
    std::vector<uint32_t> cellOf_, id_;
    std::vector<glm::vec2> pos_, vel_;
    std::vector<float> radius_;
};

}  // namespace qv::crowd
