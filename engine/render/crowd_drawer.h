// The drawer of the crowd's kind (CrowdRoot): the whole crowd in a handful of instanced draws,
// whatever its size, with the level of detail of each agent chosen by its distance from the eye
// each frame:
//  - near: the nearest `nearCount` agents within `nearDistance`, as the rigged pilgrim models
//    walking their walk cycle (crowd_near_figures.h), one instanced draw per part (garments,
//    skin, hair, sandals) of the finer meshes for the nearest two of each figure, one of the
//    coarser for the rest;
//    each agent's cycle goes on at its own phase as fast as its speed asks, so its feet do not
//    slide, and a standing agent stands at ease;
//  - middle: the next `midCount` within `midDistance`, as a simple figure of a few dozen
//    vertices, one instanced draw per figure (men, women);
//  - far: the next `farCount` within `farDistance`, as a flat outline of a figure turned to the
//    eye, all in one plain (not instanced) draw, since a software rasteriser pays for every
//    instance;
//  - dots: everyone else in view, one point each, as broad as a figure.
// Each block is drawn nearest first, so that the depth test spares the figures hidden behind.
// The near figures and the middle ones within 25 m cast the sun's shadow.
// Agents outside the view are not drawn at all. The positions are blended between the crowd's
// last two steps, so the crowd moves smoothly at any frame rate; each agent faces the way it
// walks (and keeps its facing while it stands).
//
// Every array is sized for the crowd when the crowd first shows (or grows), so a frame allocates
// nothing. Needs the GL context current in draw and destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/crowd_figures.h"
#include "engine/render/crowd_near_figures.h"
#include "engine/render/crowd_shader.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene/crowd/crowd_root.h"

namespace qv::render {

// How many agents the last frame drew at each level of detail.
struct CrowdLevels {
    int nearMen = 0, nearWomen = 0;
    int midMen = 0, midWomen = 0;
    int far = 0;
    int dots = 0;
    int outOfView = 0;
    int nearAll() const { return nearMen + nearWomen; }
    int midAll() const { return midMen + midWomen; }
};

class CrowdDrawer final : public SceneDrawer {
public:
    CrowdDrawer();
    ~CrowdDrawer() override;

    void draw(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) override;
    // The near figures and the nearer middle ones cast the sun's shadow: the far ones and the
    // dots are too small to show in the map.
    void drawShadows(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats,
                     ShadowRound round) override;
    const CrowdLevels& lastLevels() const { return levels_; }

private:
    struct GpuFigure {
        unsigned int vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };

    bool ready();
    void upload(const FigureGeometry& geometry, GpuFigure& out);
    void release(GpuFigure& figure);
    void fit(std::size_t agents, std::size_t looks);
    void choose(const SceneFrame& frame, const CrowdDrawView& view);
    // Puts the men of keys [from, to) before the women; returns where the women begin.
    std::size_t splitByFigure(const CrowdDrawView& view, std::size_t from, std::size_t to);
    // The agents of keys [first, end) as `figure`, counted in `draws`.
    void drawFigures(const GpuFigure& figure, std::size_t first, std::size_t end, int& draws);
    // Chooses the levels and stages the instances; false when nobody is in view.
    bool prepare(const SceneFrame& frame, const CrowdDrawView& view);
    // The near agents' poses, their walk cycles moved on by `seconds`.
    void poseNear(const CrowdDrawView& view, float seconds);
    void drawNear(const SceneFrame& frame, bool depth, int& draws);
    void drawSimpleNear(int& draws);
    void drawCrowd(const SceneFrame& frame, DrawStats& stats);
    void drawCrowdShadows(const SceneFrame& frame, DrawStats& stats);
    static const CrowdRoot* firstCrowd(std::span<const RenderInstance> instances, CrowdDrawView& view);
    void makeFarArray();
    void drawFar(const SceneFrame& frame, std::size_t outlines, std::size_t dots, DrawStats& stats);

    std::unique_ptr<CrowdShader> shader_;
    bool failed_ = false;
    GpuFigure man_, woman_;
    CrowdNearFigures near_;
    bool nearModels_ = false;
    unsigned int instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    // The far figures: seven corners each, and the triangles of as many figures as the crowd has.
    struct FarCorner {
        float x, y, z, height;
        std::uint32_t garment, skin;
    };
    unsigned int farArray_ = 0, farVertexBuffer_ = 0, farIndexBuffer_ = 0;
    std::size_t farVertexCapacity_ = 0, farIndexedAgents_ = 0;
    std::vector<FarCorner> farStaged_;

    // Per agent, sized for the crowd: the facing kept while it stands, the blended place, the
    // sort keys of those in view (squared distance above, agent below), and the instances in
    // the order they are drawn.
    std::vector<Vec2> facing_;
    std::vector<Vec2> places_;
    std::vector<std::uint64_t> keys_;
    std::vector<CrowdAgent> staged_;
    // Per agent: how far through its walk cycle it is (cycles), and the game time of the last
    // frame (below 0: none yet).
    std::vector<float> phase_;
    double lastTime_ = -1.0;
    std::vector<std::uint32_t> garments_, skins_;  // the palette, packed
    std::size_t nearEnd_ = 0, midEnd_ = 0, farEnd_ = 0;
    std::size_t nearWomen_ = 0, midWomen_ = 0;
    // Where each figure's near agents go from the fine meshes to the coarse.
    std::size_t nearFineMen_ = 0, nearFineWomen_ = 0;
    // Where each figure's middle agents stop casting shadows.
    std::size_t midShadowMen_ = 0, midShadowWomen_ = 0;
    // The crowd that this frame's shadows were drawn for, already prepared for its view.
    const CrowdRoot* prepared_ = nullptr;
    CrowdLevels levels_;
};

// At start-up: the crowd's drawer for every scene renderer.
void registerCrowdDrawer();

}  // namespace qv::render
