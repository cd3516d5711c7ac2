// The crowd's near figures: the rigged pilgrim models (CrowdFigureModel), each part of each
// figure one instanced draw over the agents of that figure, through the skinned models' own
// shader and GPU copies (SkinnedMeshShader's PoseTable kind, GpuModel). Each frame every near
// agent's pose is blended on the CPU from two poses of its figure's table (made once when the
// crowd starts) into its row of one float texture of joint matrices, which its instance reads
// (CrowdAgent's poseRow): the whole near crowd walks at phases of its own in a handful of
// draws, and the vertex stage reads each joint once. The nearest agents of each figure are
// drawn from the fine meshes, the rest from the coarse ones.
//
// The GPU copies are made when the crowd's models change; a frame allocates nothing. Needs the
// GL context current in every call and in destruction.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gpu_model.h"
#include "engine/render/skinned_mesh_shader.h"
#include "engine/scene/crowd/crowd_root.h"

namespace qv::render {

class CrowdNearFigures {
public:
    CrowdNearFigures();
    ~CrowdNearFigures();
    CrowdNearFigures(const CrowdNearFigures&) = delete;
    CrowdNearFigures& operator=(const CrowdNearFigures&) = delete;

    // Takes the crowd's models, copying them to the GPU when they are not those it holds, their
    // instances read from `agents` (a buffer of CrowdAgent). False when the shader does not
    // build (said once): the near agents are then drawn as the simple figures.
    bool take(std::span<const CrowdFigureModel> models, unsigned int agents);
    // Whether `figure` has a model to be drawn with.
    bool has(CrowdFigure figure) const { return find(figure) != nullptr; }

    // Room for `rows` agents' poses (grows, never shrinks).
    void fit(std::size_t rows);
    // Row `row`'s pose: poses `a` and `b` of `model`'s table, `share` of the way to `b`.
    void setPose(std::size_t row, const CrowdFigureModel& model, int a, int b, float share);
    // Sends rows [0, rows) to the texture the draws read.
    void sendPoses(std::size_t rows);

    void begin(const SceneFrame& frame) const;
    void beginShadows(const glm::mat4& lightMatrix) const;
    // The agents [first, end) of the buffer as `figure`, those before `fineEnd` from the fine
    // meshes; `depth`: into the shadow map (all from the coarse ones).
    void draw(CrowdFigure figure, std::size_t first, std::size_t fineEnd, std::size_t end, bool depth,
              int& draws) const;
    // Unbinds the pose table.
    void end() const;

private:
    struct Figure {
        std::shared_ptr<const assets::Model> model;  // held, so its address is not reused
        CrowdFigure figure = CrowdFigure::Man;
        std::vector<CrowdFigureModel::Part> parts;
        std::unique_ptr<GpuModel> gpu;
    };
    const Figure* find(CrowdFigure figure) const;
    void upload(const CrowdFigureModel& model, unsigned int agents, Figure& out);
    void release();

    std::unique_ptr<SkinnedMeshShader> shader_;
    bool failed_ = false;
    std::vector<Figure> figures_;
    unsigned int agents_ = 0;
    // The frame's joint matrices, three texels a joint, a row per agent, as sent and as staged.
    unsigned int poses_ = 0;
    int poseWidth_ = 0;
    std::size_t poseRows_ = 0;
    std::vector<float> staged_;
};

}  // namespace qv::render
