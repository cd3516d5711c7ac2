// UiDrawContext: the controls' states, the label layouts kept from frame to frame, and the
// fields that show labels' texts.
#include "engine/render/ui_draw_context.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace qv::render {
namespace {

// Layouts of labels not drawn for this many frames are dropped.
constexpr std::int64_t kLayoutKeepFrames = 120;

// The index fills the high 32 bits and the generation is OR-ed in below it: index 3, generation 2
// gives 0x300000002.
std::uint64_t keyOf(const Object& o) {
    const ObjectHandle h = o.handle();
    return (std::uint64_t(h.index) << 32) | h.generation;
}

}  // namespace

// Only pointers to the tree and interaction are kept, so both must outlive the frame. Advancing
// the counter makes layoutOf() treat every kept layout as not drawn until layout() is called for
// it again.
void UiDrawContext::beginFrame(const UiTree& tree, const UiInteraction* interaction) {
    ++frame_;
    tree_ = &tree;
    interaction_ = interaction;
    fieldTexts_.clear();
}

void UiDrawContext::endFrame() {
    // A layout last used in frame 10 survives the end of frame 130 (a gap of 120) and is erased at
    // the end of 131.
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = frame_ - it->second.lastFrame > kLayoutKeepFrames ? layouts_.erase(it) : std::next(it);
    tree_ = nullptr;
}

look::ControlState UiDrawContext::stateOf(const UiNode& node) const {
    const auto* control = node.object->GetComponent<ui::Selectable>();
    if (!control) return look::ControlState::Normal;
    // Tested before acceptsUserAction(), so a control that refuses input without looking unusable
    // shows Normal, not Disabled.
    if (control->looksUnusable()) return look::ControlState::Disabled;
    if (!control->acceptsUserAction()) return look::ControlState::Normal;
    if (!interaction_) return look::ControlState::Normal;
    const bool over = interaction_->hovered == control;
    // Dragging off a held control shows it as Normal, and while one control is held no other shows
    // as hovered.
    if (interaction_->pressed == control) return over ? look::ControlState::Pressed : look::ControlState::Normal;
    return over && !interaction_->pressed ? look::ControlState::Hovered : look::ControlState::Normal;
}

void UiDrawContext::styleOf(const ui::Text& label, int pixelSize, TextStyle& style) const {
    labelStyle(label.font().get(), pixelSize, style);
    style.alignment = label.alignment;
    style.lineSpacing = label.lineSpacing;
    style.shaping = label.shaping();
}

// The reference points into the cache: a later call for the same label with another box or style
// overwrites what it refers to.
const TextLayout& UiDrawContext::layout(const ui::Text& label, Vec2 box, const TextStyle& style) {
    CachedLayout& c = layouts_[keyOf(label)];
    c.lastFrame = frame_;
    // A new entry has no lines, so it is never mistaken for a finished layout, even if its
    // defaults match. A label that yields no lines is laid out on every call.
    const bool same = c.revision == label.layoutRevision() && c.box == box && c.style == style &&
                      c.layout.generation == glyphs_.generation() && !c.layout.lines.empty();
    if (!same) {
        c.revision = label.layoutRevision();
        c.box = box;
        c.style = style;
        c.layout = layoutText(glyphs_, style, label.text(), box);
    }
    return c.layout;
}

void UiDrawContext::drawLayout(const TextLayout& layout, Vec2 origin, Color color, const PixelRect* clip) {
    for (const LaidGlyph& g : layout.glyphs) {
        Vec2 at = origin + g.topLeft;
        if (!clip) {
            batch_.glyph(g.info, at, color);
            continue;
        }
        // Glyphs stand on whole pixels and map one to one onto the atlas, so a cut is a smaller
        // part of the same bitmap.
        GlyphInfo cut = g.info;
        // Clip edges round inward to whole pixels. With a clip from 10.5 to 16.2, a glyph at x 8,
        // 10 wide, loses 3 columns on the left and 2 on the right, leaving 5 drawn from x 11.
        const float x0 = std::ceil(clip->x), x1 = std::floor(clip->x + clip->width);
        const float y0 = std::ceil(clip->y), y1 = std::floor(clip->y + clip->height);
        const int left = int(std::max(0.0f, x0 - at.x)), right = int(std::max(0.0f, at.x + cut.width - x1));
        const int top = int(std::max(0.0f, y0 - at.y)), bottom = int(std::max(0.0f, at.y + cut.height - y1));
        // Must come before the subtractions below, whose results would wrap in 16 bits if the cuts
        // exceeded the glyph.
        if (left + right >= cut.width || top + bottom >= cut.height) continue;
        cut.x = std::uint16_t(cut.x + left);
        cut.width = std::uint16_t(cut.width - left - right);
        cut.y = std::uint16_t(cut.y + top);
        cut.height = std::uint16_t(cut.height - top - bottom);
        batch_.glyph(cut, at + Vec2(float(left), float(top)), color);
    }
}

// An entry can outlast its last drawing, so its frame is checked too.
const TextLayout* UiDrawContext::layoutOf(const ui::Text& label) const {
    auto it = layouts_.find(keyOf(label));
    return it == layouts_.end() || it->second.lastFrame != frame_ ? nullptr : &it->second.layout;
}

void UiDrawContext::noteFieldText(const ui::Text& label, const ui::InputField& field) {
    fieldTexts_.emplace_back(&label, &field);
}

const ui::InputField* UiDrawContext::fieldShowing(const ui::Text& label) const {
    for (const auto& [text, field] : fieldTexts_)
        if (text == &label) return field;
    return nullptr;
}

// Call after styleOf() and before layout(), which compares the finished style with the cached one.
void UiDrawContext::fitToField(TextStyle& style, const ui::InputField& field, float scale) const {
    style.wrap = false;
    const bool editing = interaction_ && interaction_->editing == &field;
    // At scale 1 this reserves 4 + 2 = 6 pixels; at 0.25 the minimums apply, giving 2 + 1 = 3.
    style.overflow = editing ? Overflow::ShowEnd : Overflow::ShowStart;
    // Room for the caret and the gap before it, as the input field's drawer draws them.
    style.endRoom = editing ? std::max(2.0f, look::kCaretWidth * scale) + std::max(1.0f, 2 * scale) : 0;
}

}  // namespace qv::render
