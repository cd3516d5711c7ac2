// A drawer of the UI pass: draws one kind of UI graphic (an image, a label, a control's look)
// inside its object's drawn box, with the kit the pass hands it. The pass walks the drawn UI
// tree and, at each object, hands every graphic the object shows to the drawer of its kind, in
// the order the object lists them. The built-in kinds are registered by the UI renderer; a new
// one registers its drawer at start-up, and the pass itself is not edited. Needs the GL context
// current in draw and in the drawer's destruction.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/drawer_registry.h"

namespace qv {
class Component;
}

namespace qv::ui {
struct UiNode;
}

namespace qv::render {

class UiDrawContext;
using ui::UiNode;

class UiDrawer {
public:
    virtual ~UiDrawer() = default;
    // `owner` is the component whose graphic this is, of the class the kind was made for.
    virtual void draw(UiDrawContext& ui, const UiNode& node, const Component& owner) = 0;
};

using UiDrawFunction = void (*)(UiDrawContext& ui, const UiNode& node, const Component& owner);

// At start-up, by the module of a new drawable: how to make the drawer of `kind`.
inline void registerUiDrawer(DrawKind kind, std::function<std::unique_ptr<UiDrawer>()> make) {
    DrawerKinds<UiDrawer>::instance().add(kind, std::move(make));
}
// The same for a drawer that keeps nothing between frames.
void registerUiDrawer(DrawKind kind, UiDrawFunction draw);

// The engine's own graphics: images, labels, icons, sliders, toggle switches, dropdowns and
// input fields. The UI renderer registers them for itself.
void registerBuiltInUiDrawers();

}  // namespace qv::render
