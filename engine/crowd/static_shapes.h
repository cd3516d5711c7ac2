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
    // The shapes listed for the cell of p: all that come within reach of any point of it.
    struct List {
        const uint32_t* begin = nullptr;
        const uint32_t* end = nullptr;
        bool empty() const { return begin == end; }
    };
    List listAt(glm::vec2 p) const {
        if (start_.empty()) return {};
        const std::size_t c = cellAt(p);
        return {list_.data() + start_[c], list_.data() + start_[c + 1]};
    }
    // Calls f(distance, away) at q for each shape of the list.
    template <class F>
    void forEachIn(List list, glm::vec2 q, F&& f) const {
        for (const uint32_t* k = list.begin; k != list.end; ++k) {
            glm::vec2 away;
            const float d = distance(*k, q, away);
            f(d, away);
        }
    }
    // Calls f(distance, away) for each shape listed near p.
    template <class F>
    void forEachNear(glm::vec2 p, F&& f) const {
        forEachIn(listAt(p), p, f);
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
