// A drawer of the 3D pass: draws the live render instances of one kind through the frame's
// camera, depth-tested, into the pass's target. The pass hands every registered drawer its
// instances once per frame, in the order the kinds were registered, none included (a drawer
// may let go of what it no longer needs then). Each drawer leaves GL's state as it found it
// (GL's defaults, with depth writes on). Needs the GL context current in draw and destruction.
//
// A frame runs three rounds over the drawers, each in the same order: the shadow casters into
// the sun's map (when the frame has shadows), the opaque things, then the see-through ones
// (farthest first, blended over everything opaque that any drawer drew). A drawer takes part in
// the rounds it overrides; scene_look.h says how its shaders read the shadows and the finish.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

#include "engine/render/draw_list.h"
#include "engine/render/drawer_registry.h"

namespace qv::render {

// The shadow map is kept in two layers: what has stood still for a while, drawn again only when
// that changes, and what moves, drawn every frame over a copy of the first. Drawing the whole
// Haram into the map every frame would cost a software renderer as much as the view itself.
enum class ShadowRound {
    // Nothing drawn: the drawer sorts its casters, counts those it will draw in the Moving round
    // (movingShadowCasters; a drawer that does not sort counts them all) and sets
    // stillShadowsChanged when its still ones are not what the still layer holds (one started or
    // stopped moving, came or went).
    Check,
    // Into the still layer, only when some drawer changed it: the casters that stand still.
    Still,
    // Every frame, over the still layer: every caster the still layer does not hold.
    Moving,
};

struct DrawStats {
    bool cameraFound = false;
    int drawCalls = 0;
    int meshesUploaded = 0;  // GPU copies made this frame
    std::size_t meshesCached = 0;
    int shadowCasters = 0;  // draw calls into the shadow map, not counted in drawCalls
    bool stillShadowsChanged = false;
    // Casters of the Moving round, counted in the Check round; none: the still layer is the map.
    int movingShadowCasters = 0;
};

class SceneDrawer {
public:
    virtual ~SceneDrawer() = default;
    virtual void draw(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) = 0;
    // Depth only, through frame.look.shadow.lightMatrix, into the bound shadow map, in three
    // rounds a frame (ShadowRound). A drawer that does not tell still casters from moving ones
    // draws them all in the Moving round.
    virtual void drawShadows(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats,
                             ShadowRound round) {
        (void)frame, (void)instances, (void)stats, (void)round;
    }
    // After every drawer's draw(): blended, depth-tested without writing depth.
    virtual void drawTransparent(const SceneFrame& frame, DrawStats& stats) { (void)frame, (void)stats; }
};

// At start-up, by the module of a new drawable: how to make the drawer of `kind`.
inline void registerSceneDrawer(DrawKind kind, std::function<std::unique_ptr<SceneDrawer>()> make) {
    DrawerKinds<SceneDrawer>::instance().add(kind, std::move(make));
}

// MeshRenderer's kind; the scene renderer registers it for itself.
void registerMeshDrawer();

}  // namespace qv::render
