// CrowdNearFigures: each primitive's vertex array (the GpuModel's) reads the agents' buffer too,
// one step per instance, at the locations above the model's own vertex attributes. The joints'
// texture holds three texels (a joint's matrix rows) per joint across and an agent per row, read
// with texelFetch, so nothing filters it; it is written once a frame, before the frame's first
// draw that reads it. Two nearby poses of a cycle blend well enough as matrices: their joints
// turn by a few degrees between them.
#include "engine/render/crowd_near_figures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/crowd_shader.h"

namespace qv::render {

CrowdNearFigures::CrowdNearFigures() = default;

CrowdNearFigures::~CrowdNearFigures() {
    release();
}

void CrowdNearFigures::release() {
    figures_.clear();
    if (poses_) glDeleteTextures(1, &poses_);
    poses_ = 0;
    poseRows_ = 0;
    poseWidth_ = 0;
}

const CrowdNearFigures::Figure* CrowdNearFigures::find(CrowdFigure figure) const {
    for (const Figure& f : figures_)
        if (f.figure == figure && !f.parts.empty()) return &f;
    return nullptr;
}

bool CrowdNearFigures::take(std::span<const CrowdFigureModel> models, unsigned int agents) {
    if (!shader_ && !failed_) {
        auto shader = std::make_unique<SkinnedMeshShader>(SkinSource::PoseTable);
        std::string error;
        if (shader->build(error)) {
            shader_ = std::move(shader);
        } else {
            log::error("The crowd's near figures are drawn simple: their shader does not build: " + error);
            failed_ = true;
        }
    }
    if (!shader_) return false;
    agents_ = agents;
    bool same = figures_.size() == models.size();
    for (std::size_t i = 0; same && i < models.size(); ++i)
        same = figures_[i].model == models[i].model && figures_[i].figure == models[i].figure;
    if (same) return true;
    release();
    figures_.resize(models.size());
    for (std::size_t i = 0; i < models.size(); ++i) upload(models[i], agents, figures_[i]);
    return true;
}

void CrowdNearFigures::upload(const CrowdFigureModel& m, unsigned int agents, Figure& out) {
    out.model = m.model;
    out.figure = m.figure;
    out.parts = m.parts;
    out.gpu = std::make_unique<GpuModel>(*m.model);
    glBindBuffer(GL_ARRAY_BUFFER, agents);
    for (const CrowdFigureModel::Part& part : m.parts)
        for (bool coarse : {false, true})
            for (const GpuModel::Primitive& p : out.gpu->primitives(std::size_t(part.mesh), coarse)) {
                glBindVertexArray(p.vertexArray);
                enableCrowdAgentAttributes();
            }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    poseWidth_ = std::max(poseWidth_, 3 * m.joints);
}

void CrowdNearFigures::fit(std::size_t rows) {
    if (rows <= poseRows_ || poseWidth_ == 0) return;
    staged_.resize(rows * std::size_t(poseWidth_) * 4);
    if (!poses_) glGenTextures(1, &poses_);
    glBindTexture(GL_TEXTURE_2D, poses_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, poseWidth_, GLsizei(rows), 0, GL_RGBA, GL_FLOAT, nullptr);
    // Float textures are not filtered in ES 3.0; texelFetch needs no filter, but completeness does.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    poseRows_ = rows;
}

void CrowdNearFigures::setPose(std::size_t row, const CrowdFigureModel& m, int a, int b, float share) {
    if (row >= poseRows_) return;
    float* out = &staged_[row * std::size_t(poseWidth_) * 4];
    const glm::mat4* from = &m.poses[std::size_t(a * m.joints)];
    const glm::mat4* to = &m.poses[std::size_t(b * m.joints)];
    for (int j = 0; j < m.joints; ++j) {
        const glm::mat4 joint = from[j] + (to[j] - from[j]) * share;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) *out++ = joint[c][r];
    }
}

void CrowdNearFigures::sendPoses(std::size_t rows) {
    rows = std::min(rows, poseRows_);
    if (rows == 0) return;
    glBindTexture(GL_TEXTURE_2D, poses_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, poseWidth_, GLsizei(rows), GL_RGBA, GL_FLOAT, staged_.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

void CrowdNearFigures::begin(const SceneFrame& frame) const {
    shader_->beginFrame(frame.projection * frame.view, frame.lighting, frame.look);
    shader_->setObject(glm::mat4(1.0f), true, true);
    shader_->setMorphs(0, 0, nullptr, nullptr);
}

void CrowdNearFigures::beginShadows(const glm::mat4& lightMatrix) const {
    shader_->beginShadows(lightMatrix);
    shader_->setObject(glm::mat4(1.0f), true, true);
    shader_->setMorphs(0, 0, nullptr, nullptr);
}

void CrowdNearFigures::end() const {
    glActiveTexture(GL_TEXTURE0 + kSkinPosesUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

void CrowdNearFigures::draw(CrowdFigure which, std::size_t first, std::size_t fineEnd, std::size_t end, bool depth,
                            int& draws) const {
    const Figure* figure = find(which);
    if (!figure || end <= first) return;
    if (depth) fineEnd = first;
    // The attributes' offsets are into the buffer bound when they are set.
    glBindBuffer(GL_ARRAY_BUFFER, agents_);
    glActiveTexture(GL_TEXTURE0 + kSkinPosesUnit);
    glBindTexture(GL_TEXTURE_2D, poses_);
    glActiveTexture(GL_TEXTURE0);
    // Both sides cast. Seen, the back faces are culled even of the open cloths a lone figure
    // shows from both sides: their insides show only from below, and drawing them would double
    // the crowd's shading, most of the cost of its near figures on a software rasteriser.
    if (depth)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    for (const CrowdFigureModel::Part& part : figure->parts) {
        if (!depth) {
            shader_->setPaint(SkinPaint(int(part.paint)));
            shader_->setMaterial(part.paint == CrowdPaint::Own ? part.color : Color{1, 1, 1, 1}, false);
        }
        for (bool coarse : {false, true}) {
            const std::size_t from = coarse ? fineEnd : first, to = coarse ? end : fineEnd;
            if (to <= from) continue;
            const auto& primitives = figure->gpu->primitives(std::size_t(part.mesh), coarse);
            for (std::size_t p = 0; p < primitives.size(); ++p) {
                glBindVertexArray(primitives[p].vertexArray);
                setCrowdAgentAttributes(from);
                glDrawElementsInstanced(GL_TRIANGLES, primitives[p].indexCount, GL_UNSIGNED_INT, nullptr,
                                        GLsizei(to - from));
                ++draws;
            }
        }
    }
}

}  // namespace qv::render
