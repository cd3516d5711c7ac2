// A drawer of the 3D pass: draws the live render instances of one kind through the frame's
// camera, depth-tested, into the pass's target. The pass hands every registered drawer its
// instances once per frame, in the order the kinds were registered, none included (a drawer
// may let go of what it no longer needs then). Each drawer leaves GL's state as it found it
// (GL's defaults, with depth writes on). Needs the GL context current in draw and destruction.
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
};

class SceneDrawer {
public:
    virtual ~SceneDrawer() = default;
    virtual void draw(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) = 0;
};

// At start-up, by the module of a new drawable: how to make the drawer of `kind`.
inline void registerSceneDrawer(DrawKind kind, std::function<std::unique_ptr<SceneDrawer>()> make) {
    DrawerKinds<SceneDrawer>::instance().add(kind, std::move(make));
}

// MeshRenderer's kind; the scene renderer registers it for itself.
void registerMeshDrawer();

}  // namespace qv::render
