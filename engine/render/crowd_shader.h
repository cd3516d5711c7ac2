// The crowd's three shader programs, GLSL 3.30 core kept within OpenGL ES 3.0 (no features ES 3.0
// lacks), lit as the mesh shader lights (the frame's ambient plus its one directional light):
//  - figures: a mesh drawn once per agent, placed and turned by per-instance attributes, each
//    vertex painted with the agent's garment or skin colour or the part's own;
//  - far figures: a flat outline of seven corners per agent, turned to the eye, its corners
//    numbered by the vertex (one plain draw for them all);
//  - dots: one point per agent, as broad as the figure, its head's colour at the top.
// Per-instance attributes (locations 3..6): place (x, y, z, height scale), facing (x, z, a unit
// vector on the ground), garment colour (RGBA8), skin colour (RGBA8, its alpha 0 for a man and
// 1 for a woman). Needs the GL context current.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace qv::render {

// Where the vertex and instance attributes sit, shared by the drawer's vertex arrays.
enum CrowdAttribute : unsigned {
    kFigurePosition = 0,
    kFigureNormal = 1,
    kFigurePaint = 2,
    kAgentPlace = 3,
    kAgentFacing = 4,
    kAgentGarment = 5,
    kAgentSkin = 6,
};

class CrowdShader {
public:
    CrowdShader() = default;
    ~CrowdShader();
    CrowdShader(const CrowdShader&) = delete;
    CrowdShader& operator=(const CrowdShader&) = delete;

    // Compiles and links the programs; false with the driver's message in `error`.
    bool build(std::string& error);

    // Binds the figure program with what is the same for the whole frame.
    void beginFigures(const glm::mat4& viewProjection, const FrameLighting& lighting) const;
    // The colour of the parts painted with their own colour (hair, sandals).
    void setOwnColor(Color color) const;
    // Binds the far figures' program; `eye` is the camera's place, `right` and `up` its axes.
    void beginFar(const glm::mat4& viewProjection, const FrameLighting& lighting, Vec3 eye, Vec3 right, Vec3 up) const;
    // Binds the dots' program; `pixelsPerMetre` is the viewport's pixels for a metre at a
    // distance of one metre.
    void beginDots(const glm::mat4& viewProjection, const FrameLighting& lighting, float pixelsPerMetre) const;

private:
    struct Program {
        unsigned int id = 0;
        int viewProjection = -1, toLight = -1, lightColor = -1, ambient = -1;
    };
    void setFrame(const Program& p, const glm::mat4& viewProjection, const FrameLighting& lighting) const;

    Program figures_, far_, dots_;
    int pixelsPerMetre_ = -1;
    int ownColor_ = -1;
    int eye_ = -1, right_ = -1, up_ = -1;
};

}  // namespace qv::render
