// The UI renderer: draws the UI's drawn tree into the window. At each object of the tree it
// draws the UI graphics the object shows (render instances: images, labels, the controls'
// looks), in the order the object lists them, each by the drawer of its kind (ui_drawer.h);
// then the open dropdown's list over everything. It never looks at an object's components
// itself, so a new kind of graphic is drawn by registering a drawer. Needs a current OpenGL
// 3.3 core context. Leans on the UI tree, the render instances, the drawers and their kit.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/drawer_registry.h"
#include "engine/render/ui_draw_context.h"
#include "engine/render/ui_drawer.h"

namespace qv::render {

struct RenderStats {
    int drawCalls = 0;
    std::size_t vertices = 0;
    std::size_t nodes = 0;
    std::size_t glyphAtlasBytes = 0;
    std::size_t glyphs = 0;
    std::size_t pictureBytes = 0;
};

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();

    // Draws one frame of the UI's drawn tree (laid out for the window's size) with the graphics
    // the world's objects show; `interaction` (may be null) shows hover, press, editing and open
    // lists. With `clear` the window is cleared to the background first; without it the UI goes
    // over what the 3D pass drew.
    void draw(const RenderInstances& graphics, const UiTree& tree, const UiInteraction* interaction = nullptr,
              bool clear = true);

    // What the last frame laid out for a label, or null when it was not drawn.
    const TextLayout* layoutOf(const ui::Text& label) const { return kit_.layoutOf(label); }
    const RenderStats& stats() const { return stats_; }
    GlyphCache& glyphs() { return kit_.glyphs(); }
    SpriteTextures& pictures() { return kit_.pictures(); }

private:
    void undrawn(DrawKind kind);

    UiDrawContext kit_;
    DrawerSet<UiDrawer> drawers_;
    RenderStats stats_;
    std::vector<bool> warned_;
};

// In ui_widgets.cpp: the open dropdown's list, drawn over the whole UI, and the registration of
// the controls' drawers (part of registerBuiltInUiDrawers).
void drawOpenList(UiDrawContext& ui);
void registerControlDrawers();
// In ui_icons.cpp: the icons' drawer, likewise part of the built-in ones.
void registerIconDrawer();

}  // namespace qv::render
