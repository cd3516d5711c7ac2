// CrowdDrawer: choosing each agent's level of detail, staging the instances, and the draws.
#include "engine/render/crowd_drawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace qv::render {
namespace {

// An agent's bounding sphere: a standing figure around its middle.
constexpr float kFigureMiddle = 0.9f;
constexpr float kFigureRadius = 1.0f;
// Nobody is drawn this close to the eye (squared, along the ground): a walker passing through
// the follow camera's place would fill the screen for a moment.
constexpr float kEyeClearance2 = 2.0f * 2.0f;
// The line of sight to the user's pilgrim is kept clear from an eye this close to it (the follow
// camera's), this wide on either side.
constexpr float kSightRange2 = 10.0f * 10.0f;
constexpr float kSightHalfWidth2 = 0.45f * 0.45f;
// Below this speed an agent is standing and keeps the way it faced.
constexpr float kStandingSpeed = 0.05f;
constexpr float kStandingSpeed2 = kStandingSpeed * kStandingSpeed;
// From this speed on a near figure walks its full walk; between the two it eases out of its
// standing pose into its stride.
constexpr float kWalkingSpeed = 0.3f;
// Near agents of each figure drawn from its finer meshes at most: a software rasteriser sets up
// every triangle on one thread.
constexpr std::size_t kFinerPerFigure = 1;
// The middle figures cast shadows this close to the eye only: farther off their shadows are a
// few pixels, and a thousand of them cost a software rasteriser a tenth of the crowd's frame.
constexpr float kMiddleShadowDistance = 20.0f;
// The longest step a walk cycle takes between two frames: after a stall it picks up where it was.
constexpr double kLongestFrame = 0.25;

// A fraction of a cycle of its own for agent `i`: the same in every run.
float ownPhase(std::size_t i) {
    return float((std::uint32_t(i) * 2654435761u) >> 8) / 16777216.0f;
}

// An agent's two poses of its figure's table and the share of the second, from how far it is
// through its walk and its standing and how fast it goes.
struct PoseBlend {
    int a = 0, b = 0;
    float share = 0;
};
PoseBlend poseOf(const CrowdFigureModel& m, float walk, float stand, float speed) {
    const int w = std::max(m.walkPoses, 1);
    const float f = (walk - std::floor(walk)) * float(w);
    const int w0 = int(f) % w;
    const float walkShare = glm::smoothstep(kStandingSpeed, kWalkingSpeed, speed);
    if (m.idlePoses == 0 || walkShare >= 1.0f) return {w0, (w0 + 1) % w, f - std::floor(f)};
    const float g = (stand - std::floor(stand)) * float(m.idlePoses);
    const int i0 = int(g) % m.idlePoses;
    if (walkShare <= 0.0f) return {w + i0, w + (i0 + 1) % m.idlePoses, g - std::floor(g)};
    return {int(std::lround(f)) % w, w + i0, 1.0f - walkShare};
}

std::uint32_t packColor(Color c, float alpha) {
    auto byte = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(alpha) << 24);
}

std::uint32_t agentOf(std::uint64_t key) {
    return std::uint32_t(key & 0xffffffffu);
}
float distance2Of(std::uint64_t key) {
    return std::bit_cast<float>(std::uint32_t(key >> 32));
}

// The six planes of the view volume, pointing inwards, from the clip matrix.
void frustumPlanes(const glm::mat4& m, Vec4 (&planes)[6]) {
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
}

}  // namespace

CrowdDrawer::CrowdDrawer() = default;

CrowdDrawer::~CrowdDrawer() {
    release(man_);
    release(woman_);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (farArray_) glDeleteVertexArrays(1, &farArray_);
    if (farVertexBuffer_) glDeleteBuffers(1, &farVertexBuffer_);
    if (farIndexBuffer_) glDeleteBuffers(1, &farIndexBuffer_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

void CrowdDrawer::release(GpuFigure& f) {
    if (f.vertexArray) glDeleteVertexArrays(1, &f.vertexArray);
    if (f.vertexBuffer) glDeleteBuffers(1, &f.vertexBuffer);
    if (f.indexBuffer) glDeleteBuffers(1, &f.indexBuffer);
    f = GpuFigure{};
}

void CrowdDrawer::upload(const FigureGeometry& g, GpuFigure& out) {
    if (!instanceBuffer_) glGenBuffers(1, &instanceBuffer_);
    out.indexCount = int(g.indices.size());
    glGenVertexArrays(1, &out.vertexArray);
    glGenBuffers(1, &out.vertexBuffer);
    glGenBuffers(1, &out.indexBuffer);
    glBindVertexArray(out.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, out.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vertices.size() * sizeof(FigureVertex)), g.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.indices.size() * sizeof(std::uint32_t)), g.indices.data(),
                 GL_STATIC_DRAW);
    const auto member = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(kFigurePosition);
    glVertexAttribPointer(kFigurePosition, 3, GL_FLOAT, GL_FALSE, sizeof(FigureVertex),
                          member(offsetof(FigureVertex, position)));
    glEnableVertexAttribArray(kFigureNormal);
    glVertexAttribPointer(kFigureNormal, 3, GL_FLOAT, GL_FALSE, sizeof(FigureVertex),
                          member(offsetof(FigureVertex, normal)));
    glEnableVertexAttribArray(kFigurePaint);
    glVertexAttribPointer(kFigurePaint, 1, GL_FLOAT, GL_FALSE, sizeof(FigureVertex),
                          member(offsetof(FigureVertex, paint)));
    // The agents' attributes come from the instance buffer, one step per instance; where in it
    // is set before each draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    enableCrowdAgentAttributes();
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool CrowdDrawer::ready() {
    if (shader_) return true;
    if (failed_) return false;
    auto shader = std::make_unique<CrowdShader>();
    std::string error;
    if (!shader->build(error)) {
        // Said once: the rest of the scene still draws, and every later frame would say the same.
        log::error("The crowd is not drawn: its shaders do not build: " + error);
        failed_ = true;
        return false;
    }
    shader_ = std::move(shader);
    upload(buildSimpleMan(), man_);
    upload(buildSimpleWoman(), woman_);
    makeFarArray();
    return true;
}

void CrowdDrawer::fit(std::size_t agents, std::size_t looks) {
    if (facing_.size() < agents) facing_.resize(agents, Vec2(0, 1));
    for (std::size_t i = phase_.size(); i < agents; ++i) phase_.push_back(ownPhase(i));
    if (places_.size() < agents) places_.resize(agents);
    if (keys_.capacity() < agents) keys_.reserve(agents);
    if (staged_.size() < agents) staged_.resize(agents);
    if (farStaged_.size() < agents * kFarCorners) farStaged_.resize(agents * kFarCorners);
    if (garments_.capacity() < looks) {
        garments_.reserve(looks);
        skins_.reserve(looks);
    }
}

void CrowdDrawer::choose(const SceneFrame& frame, const CrowdDrawView& view) {
    Vec4 planes[6];
    frustumPlanes(frame.projection * frame.view, planes);
    const Vec3 eye(glm::inverse(frame.view)[3]);
    const float blend = std::clamp(view.blend, 0.0f, 1.0f);
    const float middle = view.groundHeight + kFigureMiddle;
    const std::size_t n = view.current.size();
    const bool blended = view.previous.size() == n;
    const bool walking = view.velocity.size() == n;
    // The ground segment from the eye to the pilgrim, when the eye follows the pilgrim.
    const Vec2 sightFrom(eye.x, eye.z);
    const Vec2 sight = Vec2(view.pilgrim.x, view.pilgrim.z) - sightFrom;
    const float sightLength2 = glm::dot(sight, sight);
    const bool keepSight = view.hasPilgrim && sightLength2 > 1e-4f && sightLength2 < kSightRange2;
    keys_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = blended ? view.previous[i] + (view.current[i] - view.previous[i]) * blend : view.current[i];
        places_[i] = p;
        if (walking) {
            const Vec2 v = view.velocity[i];
            const float s2 = glm::dot(v, v);
            if (s2 > kStandingSpeed2) facing_[i] = v / std::sqrt(s2);
        }
        const Vec3 c(p.x, middle, p.y);
        bool inView = true;
        for (const Vec4& plane : planes) {
            if (glm::dot(Vec3(plane), c) + plane.w < -kFigureRadius) {
                inView = false;
                break;
            }
        }
        const Vec3 d = c - eye;
        if (!inView || d.x * d.x + d.z * d.z < kEyeClearance2) continue;
        if (keepSight) {
            const Vec2 toAgent = p - sightFrom;
            const float along = glm::dot(toAgent, sight) / sightLength2;
            if (along > 0 && along < 1) {
                const Vec2 off = toAgent - sight * along;
                if (glm::dot(off, off) < kSightHalfWidth2) continue;
            }
        }
        // Squared distances are positive floats, whose bits sort as the numbers do.
        const std::uint64_t key = (std::uint64_t(std::bit_cast<std::uint32_t>(glm::dot(d, d))) << 32) | i;
        keys_.push_back(key);
    }
    levels_.outOfView = int(n - keys_.size());
    // The nearest few, then the next few thousand, each cut at its distance.
    auto cut = [&](std::size_t from, int most, float distance) {
        const auto begin = keys_.begin() + std::ptrdiff_t(from);
        const std::size_t take = std::min(keys_.size() - from, std::size_t(std::max(most, 0)));
        if (take < keys_.size() - from) std::nth_element(begin, begin + std::ptrdiff_t(take), keys_.end());
        const float limit = distance * distance;
        const auto end = std::partition(begin, begin + std::ptrdiff_t(take),
                                        [&](std::uint64_t k) { return distance2Of(k) <= limit; });
        return std::size_t(end - keys_.begin());
    };
    nearEnd_ = cut(0, view.nearCount, view.nearDistance);
    midEnd_ = cut(nearEnd_, view.midCount, view.midDistance);
    farEnd_ = cut(midEnd_, view.farCount, view.farDistance);
}

std::size_t CrowdDrawer::splitByFigure(const CrowdDrawView& view, std::size_t from, std::size_t to) {
    const std::size_t looks = view.palette.size();
    const bool hasAppearance = view.appearance.size() == view.current.size();
    const auto isMan = [&](std::uint64_t key) {
        const std::uint32_t i = agentOf(key);
        const std::size_t look = hasAppearance ? view.appearance[i] % looks : i % looks;
        return view.palette[look].figure == CrowdFigure::Man;
    };
    const auto split = std::partition(keys_.begin() + std::ptrdiff_t(from), keys_.begin() + std::ptrdiff_t(to), isMan);
    return std::size_t(split - keys_.begin());
}

void CrowdDrawer::drawFigures(const GpuFigure& figure, std::size_t first, std::size_t end, int& draws) {
    if (end <= first || figure.indexCount == 0) return;
    glBindVertexArray(figure.vertexArray);
    // The attributes' offsets are into the buffer bound when they are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    setCrowdAgentAttributes(first);
    glDrawElementsInstanced(GL_TRIANGLES, figure.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(end - first));
    ++draws;
}

bool CrowdDrawer::prepare(const SceneFrame& frame, const CrowdDrawView& view) {
    const std::size_t n = view.current.size();
    fit(n, view.palette.size());
    choose(frame, view);

    // Each block men first, then women, so that a figure's agents lie side by side for one draw.
    nearWomen_ = splitByFigure(view, 0, nearEnd_);
    midWomen_ = splitByFigure(view, nearEnd_, midEnd_);
    const std::size_t count = keys_.size();
    // Nearest first within each draw, so that nearer figures hide farther ones before those
    // are shaded; the keys sort by distance.
    const auto at = [&](std::size_t k) { return keys_.begin() + std::ptrdiff_t(k); };
    std::sort(at(0), at(nearWomen_));
    std::sort(at(nearWomen_), at(nearEnd_));
    std::sort(at(nearEnd_), at(midWomen_));
    std::sort(at(midWomen_), at(midEnd_));
    std::sort(at(midEnd_), at(farEnd_));
    // The nearest few of each figure are drawn from its finer meshes while they stand tall on
    // screen; the rest from its coarser ones.
    const float fine = 1.75f * frame.projection[1][1] * 0.5f * float(frame.size.height) / kCoarseBelowPixels;
    const auto fineEnd = [&](std::size_t from, std::size_t to) {
        const auto end = std::partition_point(at(from), at(std::min(to, from + kFinerPerFigure)),
                                              [&](std::uint64_t k) { return distance2Of(k) < fine * fine; });
        return std::size_t(end - keys_.begin());
    };
    nearFineMen_ = fineEnd(0, nearWomen_);
    nearFineWomen_ = fineEnd(nearWomen_, nearEnd_);
    const auto castEnd = [&](std::size_t from, std::size_t to) {
        const auto end = std::partition_point(at(from), at(to), [&](std::uint64_t k) {
            return distance2Of(k) < kMiddleShadowDistance * kMiddleShadowDistance;
        });
        return std::size_t(end - keys_.begin());
    };
    midShadowMen_ = castEnd(nearEnd_, midWomen_);
    midShadowWomen_ = castEnd(midWomen_, midEnd_);
    levels_.nearMen = int(nearWomen_);
    levels_.nearWomen = int(nearEnd_ - nearWomen_);
    levels_.midMen = int(midWomen_ - nearEnd_);
    levels_.midWomen = int(midEnd_ - midWomen_);
    levels_.far = int(farEnd_ - midEnd_);
    levels_.dots = int(count - farEnd_);
    if (count == 0) return false;

    garments_.clear();
    skins_.clear();
    for (const CrowdLook& look : view.palette) {
        garments_.push_back(packColor(look.garment, 1.0f));
        // The skin's alpha tells the far figures a woman's covered head from a man's.
        skins_.push_back(packColor(look.skin, look.figure == CrowdFigure::Woman ? 1.0f : 0.0f));
    }
    const bool hasAppearance = view.appearance.size() == n;
    const std::size_t looks = view.palette.size();
    for (std::size_t k = 0; k < midEnd_; ++k) {
        const std::uint32_t i = agentOf(keys_[k]);
        const std::size_t look = hasAppearance ? view.appearance[i] % looks : i % looks;
        staged_[k] = CrowdAgent{places_[i].x, view.groundHeight, places_[i].y,    view.palette[look].height,
                                facing_[i].x, facing_[i].y,      garments_[look], skins_[look], 0};
    }
    const float seconds = lastTime_ >= 0 ? float(std::clamp(view.time - lastTime_, 0.0, kLongestFrame)) : 0.0f;
    lastTime_ = view.time;
    if (nearModels_) {
        near_.fit(nearEnd_);
        poseNear(view, seconds);
    }
    // The outlines' corners, then one vertex per dot.
    for (std::size_t k = midEnd_; k < count; ++k) {
        const std::uint32_t i = agentOf(keys_[k]);
        const std::size_t look = hasAppearance ? view.appearance[i] % looks : i % looks;
        const FarCorner corner{places_[i].x,    view.groundHeight, places_[i].y, view.palette[look].height,
                               garments_[look], skins_[look]};
        if (k < farEnd_)
            std::fill_n(farStaged_.begin() + std::ptrdiff_t((k - midEnd_) * kFarCorners), kFarCorners, corner);
        else
            farStaged_[(farEnd_ - midEnd_) * kFarCorners + (k - farEnd_)] = corner;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = n * sizeof(CrowdAgent);
    if (instanceCapacity_ < bytes) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
        instanceCapacity_ = bytes;
    }
    if (midEnd_ > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(midEnd_ * sizeof(CrowdAgent)), staged_.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void CrowdDrawer::poseNear(const CrowdDrawView& view, float seconds) {
    const bool walking = view.velocity.size() == view.current.size();
    const auto modelOf = [&](CrowdFigure figure) -> const CrowdFigureModel* {
        for (const CrowdFigureModel& m : view.nearModels)
            if (m.figure == figure) return &m;
        return nullptr;
    };
    const CrowdFigureModel* models[] = {modelOf(CrowdFigure::Man), modelOf(CrowdFigure::Woman)};
    for (std::size_t k = 0; k < nearEnd_; ++k) {
        const CrowdFigureModel* m = models[k < nearWomen_ ? 0 : 1];
        if (!m) continue;
        const std::uint32_t i = agentOf(keys_[k]);
        CrowdAgent& agent = staged_[k];
        const float speed = walking ? glm::length(view.velocity[i]) : 0.0f;
        // A taller figure's stride is longer in proportion.
        phase_[i] += seconds * speed / std::max(m->walkMetres * agent.height, 0.1f);
        phase_[i] -= std::floor(phase_[i]);
        const float stand = float(view.time / double(m->idleSeconds)) + ownPhase(i + 7919);
        const PoseBlend pose = poseOf(*m, phase_[i], stand, speed);
        near_.setPose(k, *m, pose.a, pose.b, pose.share);
        agent.poseRow = float(k);
    }
    near_.sendPoses(nearEnd_);
}

void CrowdDrawer::drawNear(const SceneFrame& frame, bool depth, int& draws) {
    if (!nearModels_ || nearEnd_ == 0) return;
    if (depth)
        near_.beginShadows(frame.look.shadow.lightMatrix);
    else
        near_.begin(frame);
    near_.draw(CrowdFigure::Man, 0, nearFineMen_, nearWomen_, depth, draws);
    near_.draw(CrowdFigure::Woman, nearWomen_, nearFineWomen_, nearEnd_, depth, draws);
    near_.end();
    glEnable(GL_CULL_FACE);
}

// The near agents of a figure without a model of its own, as the simple figure.
void CrowdDrawer::drawSimpleNear(int& draws) {
    if (!nearModels_ || !near_.has(CrowdFigure::Man)) drawFigures(man_, 0, nearWomen_, draws);
    if (!nearModels_ || !near_.has(CrowdFigure::Woman)) drawFigures(woman_, nearWomen_, nearEnd_, draws);
}

void CrowdDrawer::drawCrowd(const SceneFrame& frame, DrawStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Mesh corners run clockwise seen from outside.
    glFrontFace(GL_CW);
    drawNear(frame, false, stats.drawCalls);
    shader_->beginFigures(frame);
    drawSimpleNear(stats.drawCalls);
    drawFigures(man_, nearEnd_, midWomen_, stats.drawCalls);
    drawFigures(woman_, midWomen_, midEnd_, stats.drawCalls);
    drawFar(frame, farEnd_ - midEnd_, keys_.size() - farEnd_, stats);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
}

void CrowdDrawer::drawCrowdShadows(const SceneFrame& frame, DrawStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // As the mesh drawer's casters: both sides cast, pushed back off the lit faces.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    drawNear(frame, true, stats.shadowCasters);
    glDisable(GL_CULL_FACE);
    shader_->beginFigureShadows(frame.look.shadow.lightMatrix);
    drawSimpleNear(stats.shadowCasters);
    drawFigures(man_, nearEnd_, midShadowMen_, stats.shadowCasters);
    drawFigures(woman_, midWomen_, midShadowWomen_, stats.shadowCasters);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_TEST);
}

void CrowdDrawer::makeFarArray() {
    glGenVertexArrays(1, &farArray_);
    glGenBuffers(1, &farVertexBuffer_);
    glGenBuffers(1, &farIndexBuffer_);
    glBindVertexArray(farArray_);
    glBindBuffer(GL_ARRAY_BUFFER, farVertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, farIndexBuffer_);
    const auto member = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(kAgentPlace);
    glVertexAttribPointer(kAgentPlace, 4, GL_FLOAT, GL_FALSE, sizeof(FarCorner), member(offsetof(FarCorner, x)));
    glEnableVertexAttribArray(kAgentGarment);
    glVertexAttribPointer(kAgentGarment, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FarCorner),
                          member(offsetof(FarCorner, garment)));
    glEnableVertexAttribArray(kAgentSkin);
    glVertexAttribPointer(kAgentSkin, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FarCorner),
                          member(offsetof(FarCorner, skin)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CrowdDrawer::drawFar(const SceneFrame& frame, std::size_t outlines, std::size_t dots, DrawStats& stats) {
    if (outlines + dots == 0) return;
    glBindVertexArray(farArray_);
    const std::size_t capacity = farStaged_.size() / kFarCorners;
    // The triangles never change: made once for as many figures as the crowd has.
    if (farIndexedAgents_ < capacity) {
        std::vector<std::uint32_t> indices;
        farFigureIndices(capacity, indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        farIndexedAgents_ = capacity;
    }
    glBindBuffer(GL_ARRAY_BUFFER, farVertexBuffer_);
    const std::size_t bytes = farStaged_.size() * sizeof(FarCorner);
    if (farVertexCapacity_ < bytes) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
        farVertexCapacity_ = bytes;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr((outlines * kFarCorners + dots) * sizeof(FarCorner)),
                    farStaged_.data());
    // The outlines turn to the eye, so either side may show.
    glDisable(GL_CULL_FACE);
    const glm::mat4 eyeToWorld = glm::inverse(frame.view);
    shader_->beginFar(frame, Vec3(eyeToWorld[3]),
                      glm::normalize(Vec3(eyeToWorld[0])), glm::normalize(Vec3(eyeToWorld[1])));
    if (outlines > 0) {
        glDrawElements(GL_TRIANGLES, GLsizei(outlines * 15), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    if (dots > 0) {
        // Desktop GL takes a point's size from the shader only when asked; ES always does, and
        // has no such switch.
        const bool desktop = epoxy_is_desktop_gl();
        if (desktop) glEnable(GL_PROGRAM_POINT_SIZE);
        const float pixelsPerMetre = frame.projection[1][1] * float(frame.size.height) * 0.5f;
        shader_->beginDots(frame, pixelsPerMetre);
        glDrawArrays(GL_POINTS, GLint(outlines * kFarCorners), GLsizei(dots));
        if (desktop) glDisable(GL_PROGRAM_POINT_SIZE);
        ++stats.drawCalls;
    }
}

const CrowdRoot* CrowdDrawer::firstCrowd(std::span<const RenderInstance> instances, CrowdDrawView& view) {
    for (const RenderInstance& instance : instances) {
        if (!instance.enabled || !instance.owner) continue;
        const auto* root = static_cast<const CrowdRoot*>(instance.owner);
        view = root->drawView();
        if (!view.current.empty() && !view.palette.empty()) return root;
    }
    return nullptr;
}

void CrowdDrawer::drawShadows(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats,
                              ShadowRound round) {
    // Everyone walks: the crowd's casters are all of the Moving round.
    if (round == ShadowRound::Still) return;
    CrowdDrawView view;
    const CrowdRoot* root = firstCrowd(instances, view);
    if (!root || !ready()) return;
    if (round == ShadowRound::Check) {
        ++stats.movingShadowCasters;
        return;
    }
    nearModels_ = near_.take(view.nearModels, instanceBuffer_);
    levels_ = CrowdLevels{};
    // The choice made for the map is the one the view is drawn with, moments later.
    prepared_ = prepare(frame, view) ? root : nullptr;
    if (prepared_) drawCrowdShadows(frame, stats);
}

void CrowdDrawer::draw(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) {
    const CrowdRoot* prepared = std::exchange(prepared_, nullptr);
    if (!prepared) levels_ = CrowdLevels{};
    if (instances.empty() || !ready()) return;
    // Only the first crowd casts shadows; any other is chosen here.
    bool first = true;
    for (const RenderInstance& instance : instances) {
        if (!instance.enabled || !instance.owner) continue;
        const auto* root = static_cast<const CrowdRoot*>(instance.owner);
        const CrowdDrawView view = root->drawView();
        if (view.current.empty() || view.palette.empty()) continue;
        const bool ready = first && root == prepared;
        first = false;
        if (!ready) {
            nearModels_ = near_.take(view.nearModels, instanceBuffer_);
            if (!prepare(frame, view)) continue;
        }
        drawCrowd(frame, stats);
    }
}

void registerCrowdDrawer() {
    registerSceneDrawer(CrowdRoot::drawKind(), [] { return std::make_unique<CrowdDrawer>(); });
}

}  // namespace qv::render
