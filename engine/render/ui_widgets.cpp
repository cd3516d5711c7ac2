// UiRenderer, the controls' own looks: what scene data gives no picture for. Each draws inside
// its object's rectangle, over the object's image when it has one, so that a scene may give a
// control a background of its own and still get the parts that move.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/fill_shape.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/dropdown_list.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle_switch.h"

namespace qv::render {
namespace {

Shape pill(const PixelRect& r, Color c) {
    Shape s;
    s.rect = r;
    s.color = c;
    s.radius = std::min(r.width, r.height) / 2;
    return s;
}

Shape outlineOf(const PixelRect& r, Color c, float radius, float width) {
    Shape s;
    s.rect = r;
    s.color = c;
    s.radius = radius;
    s.outline = width;
    return s;
}

PixelRect centred(Vec2 c, float w, float h) { return {c.x - w / 2, c.y - h / 2, w, h}; }

}  // namespace

void UiRenderer::drawSlider(const UiNode& node, const ui::Slider& slider) {
    const float s = scaleOf(node);
    // A slider no one may drag is a progress bar, not a disabled control: it keeps full colour.
    const look::ControlState state = slider.interactable ? stateOf(node) : look::ControlState::Normal;
    const PixelRect& box = node.box;
    const float knob = std::min(box.height, 64 * s);
    const float trackH = std::max(4.0f, std::min(box.height * 0.3f, 16 * s));
    // The knob's centre stays inside the box at both ends.
    const float x0 = box.x + knob / 2, x1 = box.x + box.width - knob / 2;
    const float cy = box.y + box.height / 2;
    const float at = x0 + (x1 - x0) * slider.normalizedValue();
    batch_.rect(pill({x0 - trackH / 2, cy - trackH / 2, (x1 - x0) + trackH, trackH}, look::tint(look::kNeutral, state)));
    if (at > x0) batch_.rect(pill({x0 - trackH / 2, cy - trackH / 2, at - x0 + trackH, trackH}, look::tint(look::kPrimary, state)));
    // Only sliders a user can drag get a knob; a progress bar driven by code shows just the fill.
    if (!slider.interactable) return;
    const PixelRect k = centred({at, cy}, knob, knob);
    batch_.rect(pill(k, look::tint(look::kSurface, state)));
    batch_.rect(outlineOf(k, look::tint(look::kPrimary, state), knob / 2, std::max(2.0f, 4 * s)));
}

void UiRenderer::drawToggle(const UiNode& node, const ui::ToggleSwitch& toggle) {
    const float s = scaleOf(node);
    const look::ControlState state = stateOf(node);
    const PixelRect& box = node.box;
    // A track twice as long as it is high, as large as the box allows, centred in it.
    const float h = std::min(box.height, box.width / 2);
    const PixelRect track = centred(box.center(), h * 2, h);
    const float t = std::clamp(toggle.handlePosition(), 0.0f, 1.0f);
    batch_.rect(pill(track, look::tint(look::mix(look::kNeutral, look::kPrimary, t), state)));
    const float pad = std::max(2.0f, 6 * s);
    const float knob = h - 2 * pad;
    const float cx = track.x + pad + knob / 2 + (track.width - 2 * pad - knob) * t;
    batch_.rect(pill(centred({cx, track.y + h / 2}, knob, knob), look::tint(look::kSurface, state)));
}

void UiRenderer::drawDropdown(const UiNode& node, const ui::Dropdown& dropdown) {
    const float s = scaleOf(node);
    const look::ControlState state = stateOf(node);
    if (!node.object->GetComponent<ui::Image>()) {
        Shape back;
        back.rect = node.box;
        back.color = look::tint(look::kSurface, state);
        back.radius = look::kControlRadius * s;
        batch_.rect(back);
        batch_.rect(outlineOf(node.box, look::tint(look::kOutline, state), back.radius, std::max(1.0f, 3 * s)));
    }
    // The arrow sits at the end where a reader finishes: the right.
    const float side = std::min(node.box.height, 96 * s);
    const PixelRect arrowBox{node.box.x + node.box.width - side - 12 * s, node.box.y + (node.box.height - side) / 2, side,
                             side};
    Shape arrow;
    arrow.rect = arrowBox;
    arrow.color = look::tint(look::kInk, state);
    batch_.polygon(arrow, downArrow(arrowBox));
}

void UiRenderer::drawOpenList() {
    const ui::Dropdown* open = interaction_ ? interaction_->openDropdown.get() : nullptr;
    if (!open || open->options.empty()) return;
    const std::size_t at = ui::nodeOf(*tree_, open->gameObject());
    if (at == kNoNode) return;
    const UiNode& node = tree_->nodes[at];
    const float s = scaleOf(node);
    const ui::DropdownList list = ui::dropdownList(node.box, int(open->options.size()), tree_->window);
    batch_.setClip({0, 0, float(tree_->window.width), float(tree_->window.height)});
    Shape back;
    back.rect = list.box;
    back.color = look::kSurface;
    back.radius = look::kControlRadius * s;
    batch_.rect(back);
    const ui::Text* caption = open->captionText.get();
    const int fontSize = caption ? caption->fontSize() : look::kBodySize;
    const int pixelSize = std::max(1, int(std::lround(float(fontSize) * s)));
    for (int i = 0; i < list.rows; ++i) {
        const PixelRect row = list.row(i);
        if (i == interaction_->optionHovered || i == open->value()) {
            // Inset, so that the mark never meets the list's rounded edge.
            const float inset = 8 * s;
            Shape mark;
            mark.rect = {row.x + inset, row.y + inset, row.width - 2 * inset, row.height - 2 * inset};
            mark.color = i == interaction_->optionHovered ? look::kSelection : look::mix(look::kSurface, look::kNeutral, 0.5f);
            mark.radius = back.radius - inset;
            batch_.rect(mark);
        }
        TextStyle style = caption ? styleOf(*caption, pixelSize) : labelStyle(nullptr, pixelSize);
        style.alignment = caption ? caption->alignment : ui::TextAnchor::MiddleLeft;
        style.wrap = false;
        const float inset = 32 * s;
        const TextLayout laid = layoutText(glyphs_, style, open->options[std::size_t(i)].text,
                                           {row.width - 2 * inset, row.height});
        drawLayout(laid, {std::round(row.x + inset), std::round(row.y)}, caption ? caption->color : look::kInk);
    }
    batch_.rect(outlineOf(list.box, look::kOutline, back.radius, std::max(1.0f, 3 * s)));
}

const ui::InputField* UiRenderer::fieldShowing(const ui::Text& label) const {
    for (const auto& [text, field] : fieldTexts_)
        if (text == &label) return field;
    return nullptr;
}

void UiRenderer::fitToField(TextStyle& style, const ui::InputField& field, float scale) const {
    style.wrap = false;
    const bool editing = interaction_ && interaction_->editing == &field;
    style.overflow = editing ? Overflow::ShowEnd : Overflow::ShowStart;
    // Room for the caret and the gap before it, as drawInputField draws them.
    style.endRoom = editing ? std::max(2.0f, look::kCaretWidth * scale) + std::max(1.0f, 2 * scale) : 0;
}

void UiRenderer::drawInputField(const UiNode& node, const ui::InputField& field) {
    if (field.textComponent) fieldTexts_.emplace_back(field.textComponent.get(), &field);
    const float s = scaleOf(node);
    const bool editing = interaction_ && interaction_->editing == &field;
    const float radius = look::kControlRadius * s;
    if (!node.object->GetComponent<ui::Image>()) {
        Shape back;
        back.rect = node.box;
        back.color = look::tint(look::kSurface, stateOf(node));
        back.radius = radius;
        batch_.rect(back);
        if (!editing) batch_.rect(outlineOf(node.box, look::kOutline, radius, std::max(1.0f, 3 * s)));
    }
    if (!editing) return;
    batch_.rect(outlineOf(node.box, look::kPrimary, radius, std::max(2.0f, look::kFocusRing * s)));
    const ui::Text* label = field.textComponent.get();
    const std::size_t at = label ? ui::nodeOf(*tree_, label->gameObject()) : kNoNode;
    if (at == kNoNode) return;
    const UiNode& labelNode = tree_->nodes[at];
    const int pixelSize = std::max(1, int(std::lround(float(label->fontSize()) * scaleOf(labelNode))));
    TextStyle style = styleOf(*label, pixelSize);
    fitToField(style, field, s);
    const TextLayout& laid = layout(*label, {labelNode.box.width, labelNode.box.height}, style);
    const Vec2 origin{std::round(labelNode.box.x), std::round(labelNode.box.y)};
    const float lineTop = laid.lines.empty() ? 0 : laid.lines.back().baseline - laid.metrics.ascender;
    const float lineH = laid.metrics.ascender - laid.metrics.descender;
    if (interaction_->selectAll && !label->text().empty()) {
        // A long text's selection stops where its letters are cut off.
        Shape sel;
        sel.rect = PixelRect{origin.x + laid.lines.front().left, origin.y + lineTop, laid.width, lineH}.intersect(
            {labelNode.box.x, origin.y + lineTop, labelNode.box.width, lineH});
        sel.color = look::kSelection;
        batch_.rect(sel);
        return;
    }
    // The caret stands where the next letter goes: at the trailing edge of the last one read,
    // which is its left side when that letter reads right to left.
    const float caretWidth = std::max(2.0f, look::kCaretWidth * s);
    const float gap = std::max(1.0f, 2 * s);
    const float x = laid.caretRightToLeft ? origin.x + laid.caretX - caretWidth - gap : origin.x + laid.caretX + gap;
    const double since = Time::realtimeSinceStartup - interaction_->caretSince;
    if (std::fmod(since, 2 * look::kCaretBlinkSeconds) >= look::kCaretBlinkSeconds) return;
    Shape caret;
    caret.rect = {std::round(x), origin.y + lineTop, caretWidth, lineH};
    caret.color = look::kPrimary;
    batch_.rect(caret);
}

}  // namespace qv::render
