// UiRenderer: the walk over the drawn tree, images and labels. The controls' own looks are in
// ui_widgets.cpp.
#include "engine/render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/fill_shape.h"
#include "engine/scene/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_switch.h"

namespace qv::render {
namespace {

// Layouts of labels not drawn for this many frames are dropped.
constexpr std::int64_t kLayoutKeepFrames = 120;

std::uint64_t keyOf(const Object& o) {
    const ObjectHandle h = o.handle();
    return (std::uint64_t(h.index) << 32) | h.generation;
}

}  // namespace

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

void UiRenderer::draw(const UiTree& tree, const UiInteraction* interaction, bool clear) {
    ++frame_;
    interaction_ = interaction;
    tree_ = &tree;
    fieldTexts_.clear();
    batch_.begin(tree.window, clear ? std::optional<Color>(look::kBackground) : std::nullopt);
    for (const UiNode& node : tree.nodes) drawNode(node);
    drawOpenList();
    batch_.syncGlyphs(glyphs_);
    batch_.end();
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = frame_ - it->second.lastFrame > kLayoutKeepFrames ? layouts_.erase(it) : std::next(it);
    stats_ = {batch_.drawCalls(), batch_.vertexCount(), tree.nodes.size(), glyphs_.bytes(), glyphs_.glyphCount(),
              pictures_.bytes()};
    tree_ = nullptr;
}

void UiRenderer::drawNode(const UiNode& node) {
    if (node.clip.width <= 0 || node.clip.height <= 0) return;
    batch_.setClip(node.clip);
    const GameObject& o = *node.object;
    // Components draw in the order an object lists them; a control's look goes over its image.
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        const Component* comp = c.get();
        if (const auto* image = dynamic_cast<const ui::Image*>(comp)) drawImage(node, *image);
        else if (const auto* label = dynamic_cast<const ui::Text*>(comp)) drawLabel(node, *label);
        else if (const auto* slider = dynamic_cast<const ui::Slider*>(comp)) drawSlider(node, *slider);
        else if (const auto* toggle = dynamic_cast<const ui::ToggleSwitch*>(comp)) drawToggle(node, *toggle);
        else if (const auto* dropdown = dynamic_cast<const ui::Dropdown*>(comp)) drawDropdown(node, *dropdown);
        else if (const auto* field = dynamic_cast<const ui::InputField*>(comp)) drawInputField(node, *field);
    }
}

look::ControlState UiRenderer::stateOf(const UiNode& node) const {
    const auto* control = node.object->GetComponent<ui::Selectable>();
    if (!control) return look::ControlState::Normal;
    if (!control->acceptsUserAction()) return look::ControlState::Disabled;
    if (!interaction_) return look::ControlState::Normal;
    const bool over = interaction_->hovered == control;
    if (interaction_->pressed == control) return over ? look::ControlState::Pressed : look::ControlState::Normal;
    return over && !interaction_->pressed ? look::ControlState::Hovered : look::ControlState::Normal;
}

void UiRenderer::drawImage(const UiNode& node, const ui::Image& image) {
    Shape shape;
    shape.rect = node.box;
    shape.color = look::tint(image.color, stateOf(node));
    const bool control = node.object->GetComponent<ui::Selectable>() != nullptr;
    const float radius = image.cornerRadius >= 0 ? image.cornerRadius : (control ? look::kControlRadius : 0.0f);
    shape.radius = radius * scaleOf(node);
    if (image.sprite && !image.sprite->path.empty()) {
        const SpriteTexture& t = pictures_.get(image.sprite->path);
        shape.picture.texture = t.texture;
        if (image.preserveAspect && t.width > 0 && t.height > 0 && node.box.width > 0 && node.box.height > 0) {
            const float fit = std::min(node.box.width / float(t.width), node.box.height / float(t.height));
            const Vec2 size{float(t.width) * fit, float(t.height) * fit};
            const Vec2 c = node.box.center();
            shape.rect = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
        }
    }
    if (image.fillAmount() < 1.0f) {
        batch_.polygon(shape, fillPolygon(shape.rect, image.fillMethod, image.fillAmount()));
        return;
    }
    batch_.rect(shape);
    // A pale control on the pale background would have no visible edge for older eyes.
    const Color& c = image.color;
    if (control && !shape.picture.texture && 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.85f) {
        Shape edge = shape;
        edge.color = look::tint(look::kOutline, stateOf(node));
        edge.outline = std::max(1.0f, 3 * scaleOf(node));
        batch_.rect(edge);
    }
}

TextStyle UiRenderer::styleOf(const ui::Text& label, int pixelSize) const {
    TextStyle style = labelStyle(label.font().get(), pixelSize);
    style.alignment = label.alignment;
    style.lineSpacing = label.lineSpacing;
    style.shaping = label.shaping();
    return style;
}

const TextLayout& UiRenderer::layout(const ui::Text& label, Vec2 box, const TextStyle& style) {
    CachedLayout& c = layouts_[keyOf(label)];
    c.lastFrame = frame_;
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

void UiRenderer::drawLayout(const TextLayout& layout, Vec2 origin, Color color, const PixelRect* clip) {
    for (const LaidGlyph& g : layout.glyphs) {
        Vec2 at = origin + g.topLeft;
        if (!clip) {
            batch_.glyph(g.info, at, color);
            continue;
        }
        // Glyphs stand on whole pixels and map one to one onto the atlas, so a cut is a smaller
        // part of the same bitmap.
        GlyphInfo cut = g.info;
        const float x0 = std::ceil(clip->x), x1 = std::floor(clip->x + clip->width);
        const float y0 = std::ceil(clip->y), y1 = std::floor(clip->y + clip->height);
        const int left = int(std::max(0.0f, x0 - at.x)), right = int(std::max(0.0f, at.x + cut.width - x1));
        const int top = int(std::max(0.0f, y0 - at.y)), bottom = int(std::max(0.0f, at.y + cut.height - y1));
        if (left + right >= cut.width || top + bottom >= cut.height) continue;
        cut.x = std::uint16_t(cut.x + left);
        cut.width = std::uint16_t(cut.width - left - right);
        cut.y = std::uint16_t(cut.y + top);
        cut.height = std::uint16_t(cut.height - top - bottom);
        batch_.glyph(cut, at + Vec2(float(left), float(top)), color);
    }
}

void UiRenderer::drawLabel(const UiNode& node, const ui::Text& label) {
    if (label.text().empty()) return;
    const int pixelSize = std::max(1, int(std::lround(float(label.fontSize()) * scaleOf(node))));
    const Vec2 box{node.box.width, node.box.height};
    TextStyle style = styleOf(label, pixelSize);
    const ui::InputField* field = fieldShowing(label);
    if (field) fitToField(style, *field, scaleOf(node));
    const TextLayout& laid = layout(label, box, style);
    Color color = label.color;
    // A label on a control that cannot be used fades with it.
    for (std::size_t i = node.parent; i != kNoNode; i = tree_->nodes[i].parent) {
        if (const auto* control = tree_->nodes[i].object->GetComponent<ui::Selectable>()) {
            if (!control->acceptsUserAction()) color.a *= 0.5f;
            break;
        }
    }
    // A field's text never runs out of its box, however long the name typed into it.
    const PixelRect inField = node.clip.intersect(node.box);
    drawLayout(laid, Vec2(std::round(node.box.x), std::round(node.box.y)), color, field ? &inField : nullptr);
}

const TextLayout* UiRenderer::layoutOf(const ui::Text& label) const {
    auto it = layouts_.find(keyOf(label));
    return it == layouts_.end() || it->second.lastFrame != frame_ ? nullptr : &it->second.layout;
}

}  // namespace qv::render
