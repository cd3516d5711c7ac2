// The crowd's shader programs, GLSL 3.30 core kept within GLSL ES 3.00 (scene_look.h), lit as the
// mesh shader lights (the frame's ambient plus its one directional light with the sun's shadow)
// and finished with the scene's haze and tone mapping, so that the crowd looks like the floor
// it walks on:
//  - figures: a mesh drawn once per agent, placed and turned by per-instance attributes, each
//    vertex painted with the agent's garment or skin colour; with a depth program that draws
//    them into the sun's map;
//  - far figures: a flat outline of seven corners per agent, turned to the eye, its corners
//    numbered by the vertex (one plain draw for them all);
//  - dots: one point per agent, as broad as the figure, its head's colour at the top.
// Per-instance attributes (locations 5..9, above those of the skinned models' vertices, so that
// the near figures drawn by the skinned shader take the same ones): place (x, y, z, height
// scale), facing (x, z, a unit vector on the ground), garment colour (RGBA8), skin colour (RGBA8,
// its alpha 0 for a man and 1 for a woman), pose (a near figure's row of joint matrices). Needs the GL context current.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace qv::render {

// Where the vertex and instance attributes sit, shared by the drawer's vertex arrays.
enum CrowdAttribute : unsigned {
    kFigurePosition = 0,
    kFigureNormal = 1,
    kFigurePaint = 2,
    kAgentPlace = 5,
    kAgentFacing = 6,
    kAgentGarment = 7,
    kAgentSkin = 8,
    kAgentPose = 9,
};

// The agents' attributes and how they place a figure (turn, agentWorld), for a vertex stage.
const char* crowdAgentGlsl();

// What one agent is drawn with: 36 bytes, the per-instance attributes of the shaders.
struct CrowdAgent {
    float x, y, z, height;
    float facingX, facingZ;
    std::uint32_t garment;  // RGBA8
    std::uint32_t skin;     // RGBA8; alpha 255 for a woman
    float poseRow;          // a near figure's row of the frame's joint matrices
};

// For the bound vertex array, with the agents' buffer bound: the agents' attributes read one
// step per instance, the first instance being agent `firstAgent` of the buffer.
void enableCrowdAgentAttributes();
void setCrowdAgentAttributes(std::size_t firstAgent);

class CrowdShader {
public:
    CrowdShader() = default;
    ~CrowdShader();
    CrowdShader(const CrowdShader&) = delete;
    CrowdShader& operator=(const CrowdShader&) = delete;

    // Compiles and links the programs; false with the driver's message in `error`.
    bool build(std::string& error);

    // Binds the figure program with what is the same for the whole frame.
    void beginFigures(const SceneFrame& frame) const;
    // Binds the figures' depth program for casters seen through `lightMatrix`.
    void beginFigureShadows(const glm::mat4& lightMatrix) const;
    // Binds the far figures' program; `eye` is the camera's place, `right` and `up` its axes.
    void beginFar(const SceneFrame& frame, Vec3 eye, Vec3 right, Vec3 up) const;
    // Binds the dots' program; `pixelsPerMetre` is the viewport's pixels for a metre at a
    // distance of one metre.
    void beginDots(const SceneFrame& frame, float pixelsPerMetre) const;

private:
    struct Program {
        unsigned int id = 0;
        int viewProjection = -1, toLight = -1, lightColor = -1, ambient = -1;
        SceneLookUniforms look;
    };
    void setFrame(const Program& p, const SceneFrame& frame) const;

    Program figures_, far_, dots_;
    unsigned int figureDepth_ = 0;
    int depthLight_ = -1;
    int pixelsPerMetre_ = -1;
    int eye_ = -1, right_ = -1, up_ = -1;
};

}  // namespace qv::render
