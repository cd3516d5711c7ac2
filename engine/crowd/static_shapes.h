// The static obstacles as the step reads them: each shape with its turn worked out once, and a
// coarse grid listing the shapes near each cell, so a walker looks at the few that can matter.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/crowd/crowd.h"

namespace qv::crowd {

class StaticShapes {
public:
    // Shapes within `reach` of a cell are listed for it.
    void build(const std::vector<Obstacle>& obstacles, glm::vec2 min, glm::vec2 max, float cell, float reach);

    // Distance from p to the nearest listed shape near p (negative inside), with the unit
    // direction away from it; a large distance when none is near.
    float nearest(glm::vec2 p, glm::vec2& away) const;
    // Calls f(distance, away) for each shape listed near p.
    template <class F>
    void forEachNear(glm::vec2 p, F&& f) const {
        if (start_.empty()) return;
        const std::size_t c = cellAt(p);
        for (uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
            glm::vec2 away;
            const float d = distance(list_[k], p, away);
            f(d, away);
        }
    }
    std::size_t count() const { return shapes_.size(); }
    std::size_t bytes() const;

private:
    struct Shape {
        Obstacle::Shape kind;
        glm::vec2 a, b;  // box: centre and half size; capsule: the ends
        float radius, cos, sin;
    };
    float distance(uint32_t shape, glm::vec2 p, glm::vec2& away) const;
    std::size_t cellAt(glm::vec2 p) const;

    std::vector<Shape> shapes_;
    glm::vec2 origin_{0};
    float inverse_ = 1;
    int w_ = 0, h_ = 0;
    std::vector<uint32_t> start_, list_;
};

}  // namespace qv::crowd
