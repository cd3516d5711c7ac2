// The drawers of the controls' own looks, and the on-screen stick's: what scene data gives no
// picture for. Each draws inside its object's rectangle, over the object's image when it has
// one, so that a scene may give a control a background of its own and still get the parts that
// move. And the open dropdown's list, which the UI renderer draws over everything.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/time.h"
#include "engine/render/fill_shape.h"
#include "engine/render/ui_drawer.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/dropdown_list.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle_switch.h"
#include "engine/ui/ui_hit_test.h"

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

PixelRect centred(Vec2 c, float w, float h) {
    return {c.x - w / 2, c.y - h / 2, w, h};
}

void drawSlider(UiDrawContext& ui, const UiNode& node, const Component& owner) {
    const auto& slider = static_cast<const ui::Slider&>(owner);
    UiBatch& batch = ui.batch();
    const float s = ui.scaleOf(node);
    // A slider no one may drag is a progress bar, not a disabled control: it keeps full colour.
    const look::ControlState state = slider.interactable ? ui.stateOf(node) : look::ControlState::Normal;
    const PixelRect& box = node.box;
    const float knob = std::min(box.height, 64 * s);
    const float trackH = std::max(4.0f, std::min(box.height * 0.3f, 16 * s));
    // The knob's centre stays inside the box at both ends.
    const float x0 = box.x + knob / 2, x1 = box.x + box.width - knob / 2;
    const float cy = box.y + box.height / 2;
    const float filled = (x1 - x0) * slider.normalizedValue();
    const float at = slider.mirrored ? x1 - filled : x0 + filled;
    batch.rect(pill({x0 - trackH / 2, cy - trackH / 2, (x1 - x0) + trackH, trackH}, look::tint(look::kNeutral, state)));
    if (filled > 0) {
        // The fill runs from the end the bar starts at to the value.
        const float from = slider.mirrored ? at : x0;
        batch.rect(
            pill({from - trackH / 2, cy - trackH / 2, filled + trackH, trackH}, look::tint(look::kPrimary, state)));
    }
    // Only sliders a user can drag get a knob; a progress bar driven by code shows just the fill.
    if (!slider.interactable) return;
    const PixelRect k = centred({at, cy}, knob, knob);
    batch.rect(pill(k, look::tint(look::kSurface, state)));
    batch.rect(outlineOf(k, look::tint(look::kPrimary, state), knob / 2, std::max(2.0f, 4 * s)));
}

void drawToggle(UiDrawContext& ui, const UiNode& node, const Component& owner) {
    const auto& toggle = static_cast<const ui::ToggleSwitch&>(owner);
    UiBatch& batch = ui.batch();
    const float s = ui.scaleOf(node);
    const look::ControlState state = ui.stateOf(node);
    const PixelRect& box = node.box;
    // A track twice as long as it is high, as large as the box allows, centred in it.
    const float h = std::min(box.height, box.width / 2);
    const PixelRect track = centred(box.center(), h * 2, h);
    const float t = std::clamp(toggle.handlePosition(), 0.0f, 1.0f);
    batch.rect(pill(track, look::tint(look::mix(look::kNeutral, look::kPrimary, t), state)));
    const float pad = std::max(2.0f, 6 * s);
    const float knob = h - 2 * pad;
    const float cx = track.x + pad + knob / 2 + (track.width - 2 * pad - knob) * t;
    batch.rect(pill(centred({cx, track.y + h / 2}, knob, knob), look::tint(look::kSurface, state)));
}

void drawDropdown(UiDrawContext& ui, const UiNode& node, const Component&) {
    UiBatch& batch = ui.batch();
    const float s = ui.scaleOf(node);
    const look::ControlState state = ui.stateOf(node);
    if (!node.object->GetComponent<ui::Image>()) {
        Shape back;
        back.rect = node.box;
        back.color = look::tint(look::kSurface, state);
        back.radius = look::kControlRadius * s;
        batch.rect(back);
        batch.rect(outlineOf(node.box, look::tint(look::kOutline, state), back.radius, std::max(1.0f, 3 * s)));
    }
    // The arrow sits at the end where a reader finishes: the right.
    const float side = std::min(node.box.height, 96 * s);
    const PixelRect arrowBox{node.box.x + node.box.width - side - 12 * s, node.box.y + (node.box.height - side) / 2,
                             side, side};
    Shape arrow;
    arrow.rect = arrowBox;
    arrow.color = look::tint(look::kInk, state);
    batch.polygon(arrow, downArrow(arrowBox));
}

void drawJoystick(UiDrawContext& ui, const UiNode& node, const Component& owner) {
    const auto& stick = static_cast<const ui::Joystick&>(owner);
    const UiTree& tree = ui.tree();
    // Under a panel's backdrop the stick steers nothing, so it is not shown either.
    if (ui::coveredAfter(tree, std::size_t(&node - tree.nodes.data()))) return;
    UiBatch& batch = ui.batch();
    const float s = ui.scaleOf(node);
    const float side = std::min(node.box.width, node.box.height);
    const Vec2 c = node.box.center();
    const PixelRect base = centred(c, side, side);
    // A faint disc shows the stick's reach; the dark ring round it and the knob's dark edge are
    // what stand out against the marble, and the thin light rim against dark stone.
    batch.rect(pill(base, look::kStickInside));
    const float ring = std::max(4.0f, look::kStickRing * s);
    batch.rect(outlineOf(base, look::kStickBase, side / 2, ring));
    batch.rect(outlineOf(base, look::kStickRim, side / 2, std::max(1.0f, 3 * s)));
    const Vec2 pulled = stick.value() * stick.travel * s;
    const float knob = std::min(stick.knobSize * s, side);
    const PixelRect k = centred({c.x + pulled.x, c.y - pulled.y}, knob, knob);
    batch.rect(pill(k, look::kStickKnob));
    batch.rect(outlineOf(k, look::kStickBase, knob / 2, std::max(2.0f, 6 * s)));
}

class InputFieldDrawer final : public UiDrawer {
public:
    void draw(UiDrawContext& ui, const UiNode& node, const Component& owner) override;

private:
    // Made again every frame while the field is edited, in the same storage.
    TextStyle style_;
};

void InputFieldDrawer::draw(UiDrawContext& ui, const UiNode& node, const Component& owner) {
    const auto& field = static_cast<const ui::InputField&>(owner);
    if (field.textComponent) ui.noteFieldText(*field.textComponent, field);
    UiBatch& batch = ui.batch();
    const UiInteraction* interaction = ui.interaction();
    const float s = ui.scaleOf(node);
    const bool editing = interaction && interaction->editing == &field;
    const float radius = look::kControlRadius * s;
    if (!node.object->GetComponent<ui::Image>()) {
        Shape back;
        back.rect = node.box;
        back.color = look::tint(look::kSurface, ui.stateOf(node));
        back.radius = radius;
        batch.rect(back);
        if (!editing) batch.rect(outlineOf(node.box, look::kOutline, radius, std::max(1.0f, 3 * s)));
    }
    if (!editing) return;
    batch.rect(outlineOf(node.box, look::kPrimary, radius, std::max(2.0f, look::kFocusRing * s)));
    const ui::Text* label = field.textComponent.get();
    const std::size_t at = label ? ui::nodeOf(ui.tree(), label->gameObject()) : kNoNode;
    if (at == kNoNode) return;
    const UiNode& labelNode = ui.tree().nodes[at];
    const int pixelSize = std::max(1, int(std::lround(float(label->fontSize()) * ui.scaleOf(labelNode))));
    ui.styleOf(*label, pixelSize, style_);
    ui.fitToField(style_, field, s);
    const TextLayout& laid = ui.layout(*label, {labelNode.box.width, labelNode.box.height}, style_);
    const Vec2 origin{std::round(labelNode.box.x), std::round(labelNode.box.y)};
    const float lineTop = laid.lines.empty() ? 0 : laid.lines.back().baseline - laid.metrics.ascender;
    const float lineH = laid.metrics.ascender - laid.metrics.descender;
    if (interaction->selectAll && !label->text().empty()) {
        // A long text's selection stops where its letters are cut off.
        Shape sel;
        sel.rect = PixelRect{origin.x + laid.lines.front().left, origin.y + lineTop, laid.width, lineH}.intersect(
            {labelNode.box.x, origin.y + lineTop, labelNode.box.width, lineH});
        sel.color = look::kSelection;
        batch.rect(sel);
        return;
    }
    // The caret stands where the next letter goes: at the trailing edge of the last one read,
    // which is its left side when that letter reads right to left.
    const float caretWidth = std::max(2.0f, look::kCaretWidth * s);
    const float gap = std::max(1.0f, 2 * s);
    const float x = laid.caretRightToLeft ? origin.x + laid.caretX - caretWidth - gap : origin.x + laid.caretX + gap;
    const double since = Time::realtimeSinceStartup - interaction->caretSince;
    if (std::fmod(since, 2 * look::kCaretBlinkSeconds) >= look::kCaretBlinkSeconds) return;
    Shape caret;
    caret.rect = {std::round(x), origin.y + lineTop, caretWidth, lineH};
    caret.color = look::kPrimary;
    batch.rect(caret);
}

}  // namespace

void registerControlDrawers() {
    registerUiDrawer(ui::Slider::drawKind(), &drawSlider);
    registerUiDrawer(ui::ToggleSwitch::drawKind(), &drawToggle);
    registerUiDrawer(ui::Dropdown::drawKind(), &drawDropdown);
    registerUiDrawer(ui::Joystick::drawKind(), &drawJoystick);
    registerUiDrawer(ui::InputField::drawKind(), [] { return std::make_unique<InputFieldDrawer>(); });
}

void drawOpenList(UiDrawContext& ui) {
    const UiInteraction* interaction = ui.interaction();
    const ui::Dropdown* open = interaction ? interaction->openDropdown.get() : nullptr;
    if (!open || open->options.empty()) return;
    const UiTree& tree = ui.tree();
    const std::size_t at = ui::nodeOf(tree, open->gameObject());
    if (at == kNoNode) return;
    UiBatch& batch = ui.batch();
    const UiNode& node = tree.nodes[at];
    const float s = ui.scaleOf(node);
    const ui::DropdownList list = ui::dropdownList(node.box, int(open->options.size()), tree.window);
    batch.setClip({0, 0, float(tree.window.width), float(tree.window.height)});
    Shape back;
    back.rect = list.box;
    back.color = look::kSurface;
    back.radius = look::kControlRadius * s;
    batch.rect(back);
    const ui::Text* caption = open->captionText.get();
    const int fontSize = caption ? caption->fontSize() : look::kBodySize;
    const int pixelSize = std::max(1, int(std::lround(float(fontSize) * s)));
    for (int i = 0; i < list.rows; ++i) {
        const PixelRect row = list.row(i);
        if (i == interaction->optionHovered || i == open->value()) {
            // Inset, so that the mark never meets the list's rounded edge.
            const float inset = 8 * s;
            Shape mark;
            mark.rect = {row.x + inset, row.y + inset, row.width - 2 * inset, row.height - 2 * inset};
            mark.color =
                i == interaction->optionHovered ? look::kSelection : look::mix(look::kSurface, look::kNeutral, 0.5f);
            mark.radius = back.radius - inset;
            batch.rect(mark);
        }
        TextStyle style;
        if (caption)
            ui.styleOf(*caption, pixelSize, style);
        else
            labelStyle(nullptr, pixelSize, style);
        style.alignment = caption ? caption->alignment : ui::TextAnchor::MiddleLeft;
        style.wrap = false;
        const float inset = 32 * s;
        const TextLayout laid =
            layoutText(ui.glyphs(), style, open->options[std::size_t(i)].text, {row.width - 2 * inset, row.height});
        ui.drawLayout(laid, {std::round(row.x + inset), std::round(row.y)}, caption ? caption->color : look::kInk);
    }
    batch.rect(outlineOf(list.box, look::kOutline, back.radius, std::max(1.0f, 3 * s)));
}

}  // namespace qv::render
