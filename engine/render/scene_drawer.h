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

struct DrawStats {
    bool cameraFound = false;
    int drawCalls = 0;
    int meshesUploaded = 0;  // GPU copies made this frame
    std::size_t meshesCached = 0;
    int shadowCasters = 0;  // draw calls into the shadow map, not counted in drawCalls
};

class SceneDrawer {
public:
    virtual ~SceneDrawer() = default;
    virtual void draw(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) = 0;
    // Depth only, through frame.look.shadow.lightMatrix, into the bound shadow map.
    virtual void drawShadows(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) {
        (void)frame, (void)instances, (void)stats;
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
