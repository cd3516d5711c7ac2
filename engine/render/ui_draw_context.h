// What the UI's drawers draw with: the frame's batch, the glyph atlas, the pictures, the drawn
// tree and what the user is doing, and the label layouts, kept from frame to frame. Lines of
// text are laid out once and kept until the label, its box or its style changes; a layout not
// drawn for a while is dropped. The UI renderer owns one and hands it to every drawer. Needs a
// current OpenGL 3.3 core context. Leans on the batch, the glyph cache, the sprite textures,
// the text layout and the look.
#pragma once

#include <cstdint>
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
class InputField;
}

namespace qv::render {

using ui::kNoNode;
using ui::UiInteraction;
using ui::UiNode;
using ui::UiTree;

class UiDrawContext {
public:
    UiBatch& batch() { return batch_; }
    GlyphCache& glyphs() { return glyphs_; }
    SpriteTextures& pictures() { return pictures_; }
    // The tree being drawn, for the length of the frame.
    const UiTree& tree() const { return *tree_; }
    // Null when the frame shows no interaction (tests, benchmarks).
    const UiInteraction* interaction() const { return interaction_; }

    // Canvas units to pixels for the node's canvas.
    float scaleOf(const UiNode& node) const { return tree_->views[node.view].scale; }
    // How the node's control (if it has one) shows: disabled, pressed, under the pointer.
    look::ControlState stateOf(const UiNode& node) const;

    // The label's style at `pixelSize`, written into `style` (whose storage is reused).
    void styleOf(const ui::Text& label, int pixelSize, TextStyle& style) const;
    // The label's layout for what it shows now, made again only when something changed.
    const TextLayout& layout(const ui::Text& label, Vec2 box, const TextStyle& style);
    // With `clip`, glyphs are cut at its edges here rather than by a scissor, so that the cut
    // never splits the batch.
    void drawLayout(const TextLayout& layout, Vec2 origin, Color color, const PixelRect* clip = nullptr);
    // What this frame laid out for a label, or null when it was not drawn.
    const TextLayout* layoutOf(const ui::Text& label) const;

    // Fields are drawn before what lies inside them, and note their labels when they are; a
    // label asks whether a field shows its text.
    void noteFieldText(const ui::Text& label, const ui::InputField& field);
    const ui::InputField* fieldShowing(const ui::Text& label) const;
    // A field's text keeps to one line, scrolled while it is edited so that the caret shows.
    void fitToField(TextStyle& style, const ui::InputField& field, float scale) const;

private:
    friend class UiRenderer;
    void beginFrame(const UiTree& tree, const UiInteraction* interaction);
    void endFrame();

    struct CachedLayout {
        std::uint64_t revision = 0;
        Vec2 box{0, 0};
        TextStyle style;
        std::int64_t lastFrame = 0;
        TextLayout layout;
    };

    UiBatch batch_;
    GlyphCache glyphs_;
    SpriteTextures pictures_;
    const UiTree* tree_ = nullptr;
    const UiInteraction* interaction_ = nullptr;
    std::unordered_map<std::uint64_t, CachedLayout> layouts_;
    std::vector<std::pair<const ui::Text*, const ui::InputField*>> fieldTexts_;
    std::int64_t frame_ = 0;
};

}  // namespace qv::render
