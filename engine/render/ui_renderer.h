// The UI renderer: draws every canvas of the world into the window, in the drawn tree's order.
// Images (colour, picture, fill amount, rounded corners), labels through the glyph atlas, and
// the controls' own looks (button states, slider, toggle switch, dropdown and its list, input
// field with caret and selection). Lines of text are laid out once and kept until the label,
// its box or its scale changes. Needs a current OpenGL 3.3 core context. Leans on the UI tree,
// the batch, the glyph cache, the sprite textures and the look.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/glyph_cache.h"
#include "engine/render/sprite_textures.h"
#include "engine/render/text_layout.h"
#include "engine/render/ui_batch.h"
#include "engine/render/ui_look.h"
#include "engine/ui/ui_interaction.h"
#include "engine/ui/ui_tree.h"

namespace qv::ui {
class Image;
class Slider;
class ToggleSwitch;
class Dropdown;
class InputField;
}  // namespace qv::ui

namespace qv::render {

using ui::kNoNode;
using ui::UiInteraction;
using ui::UiNode;
using ui::UiTree;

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

    // Draws one frame of the UI's drawn tree (laid out for the window's size); `interaction`
    // (may be null) shows hover, press, editing and open lists. With `clear` the window is
    // cleared to the background first; without it the UI goes over what the 3D pass drew.
    void draw(const UiTree& tree, const UiInteraction* interaction = nullptr, bool clear = true);

    // What the last frame laid out for a label, or null when it was not drawn.
    const TextLayout* layoutOf(const ui::Text& label) const;
    const RenderStats& stats() const { return stats_; }
    GlyphCache& glyphs() { return glyphs_; }
    SpriteTextures& pictures() { return pictures_; }

private:
    struct CachedLayout {
        std::uint64_t revision = 0;
        Vec2 box{0, 0};
        TextStyle style;
        std::int64_t lastFrame = 0;
        TextLayout layout;
    };

    void drawNode(const UiNode& node);
    void drawImage(const UiNode& node, const ui::Image& image);
    void drawLabel(const UiNode& node, const ui::Text& label);
    void drawSlider(const UiNode& node, const ui::Slider& slider);
    void drawToggle(const UiNode& node, const ui::ToggleSwitch& toggle);
    void drawDropdown(const UiNode& node, const ui::Dropdown& dropdown);
    void drawInputField(const UiNode& node, const ui::InputField& field);
    void drawOpenList();

    // The label's layout for what it shows now, made again only when something changed.
    const TextLayout& layout(const ui::Text& label, Vec2 box, const TextStyle& style);
    // With `clip`, glyphs are cut at its edges here rather than by a scissor, so that the cut
    // never splits the batch.
    void drawLayout(const TextLayout& layout, Vec2 origin, Color color, const PixelRect* clip = nullptr);
    TextStyle styleOf(const ui::Text& label, int pixelSize) const;
    // The field whose text the label shows, or null. Fields are drawn before what lies inside
    // them, and note their labels when they are.
    const ui::InputField* fieldShowing(const ui::Text& label) const;
    // A field's text keeps to one line, scrolled while it is edited so that the caret shows.
    void fitToField(TextStyle& style, const ui::InputField& field, float scale) const;
    look::ControlState stateOf(const UiNode& node) const;
    float scaleOf(const UiNode& node) const { return tree_->views[node.view].scale; }

    UiBatch batch_;
    GlyphCache glyphs_;
    SpriteTextures pictures_;
    // The tree being drawn, for the length of draw().
    const UiTree* tree_ = nullptr;
    const UiInteraction* interaction_ = nullptr;
    std::unordered_map<std::uint64_t, CachedLayout> layouts_;
    std::vector<std::pair<const ui::Text*, const ui::InputField*>> fieldTexts_;
    std::int64_t frame_ = 0;
    RenderStats stats_;
};

}  // namespace qv::render
