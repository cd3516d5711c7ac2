// UiRenderer: the walk over the drawn tree, handing each object's graphics to their drawers; and
// the drawers of images and labels. The controls' own looks are in ui_widgets.cpp.
#include "engine/render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/fill_shape.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace qv::render {
namespace {

void drawImage(UiDrawContext& ui, const UiNode& node, const Component& owner) {
    const auto& image = static_cast<const ui::Image&>(owner);
    UiBatch& batch = ui.batch();
    Shape shape;
    shape.rect = node.box;
    shape.color = look::tint(image.color, ui.stateOf(node));
    const bool control = node.object->GetComponent<ui::Selectable>() != nullptr;
    const float radius = image.cornerRadius >= 0 ? image.cornerRadius : (control ? look::kControlRadius : 0.0f);
    shape.radius = radius * ui.scaleOf(node);
    if (image.sprite && !image.sprite->path.empty()) {
        const SpriteTexture& t = ui.pictures().get(image.sprite->path);
        shape.picture.texture = t.texture;
        if (image.preserveAspect && t.width > 0 && t.height > 0 && node.box.width > 0 && node.box.height > 0) {
            const float fit = std::min(node.box.width / float(t.width), node.box.height / float(t.height));
            const Vec2 size{float(t.width) * fit, float(t.height) * fit};
            const Vec2 c = node.box.center();
            shape.rect = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
        }
    }
    if (image.fillAmount() < 1.0f) {
        batch.polygon(shape, fillPolygon(shape.rect, image.fillMethod, image.fillAmount()));
        return;
    }
    batch.rect(shape);
    // A pale control on the pale background would have no visible edge for older eyes.
    const Color& c = image.color;
    if (control && !shape.picture.texture && 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.85f) {
        Shape edge = shape;
        edge.color = look::tint(look::kOutline, ui.stateOf(node));
        edge.outline = std::max(1.0f, 3 * ui.scaleOf(node));
        batch.rect(edge);
    }
}

class LabelDrawer final : public UiDrawer {
public:
    void draw(UiDrawContext& ui, const UiNode& node, const Component& owner) override {
        const auto& label = static_cast<const ui::Text&>(owner);
        if (label.text().empty()) return;
        const int pixelSize = std::max(1, int(std::lround(float(label.fontSize()) * ui.scaleOf(node))));
        const Vec2 box{node.box.width, node.box.height};
        ui.styleOf(label, pixelSize, style_);
        const ui::InputField* field = ui.fieldShowing(label);
        if (field) ui.fitToField(style_, *field, ui.scaleOf(node));
        const TextLayout& laid = ui.layout(label, box, style_);
        Color color = label.color;
        // A label on a control that cannot be used fades with it.
        const UiTree& tree = ui.tree();
        for (std::size_t i = node.parent; i != kNoNode; i = tree.nodes[i].parent) {
            if (const auto* control = tree.nodes[i].object->GetComponent<ui::Selectable>()) {
                if (control->looksUnusable()) color.a *= 0.5f;
                break;
            }
        }
        // A field's text never runs out of its box, however long the name typed into it.
        const PixelRect inField = node.clip.intersect(node.box);
        ui.drawLayout(laid, Vec2(std::round(node.box.x), std::round(node.box.y)), color, field ? &inField : nullptr);
    }

private:
    // Made again for every label, in the same storage.
    TextStyle style_;
};

class FunctionDrawer final : public UiDrawer {
public:
    explicit FunctionDrawer(UiDrawFunction draw) : draw_(draw) {}
    void draw(UiDrawContext& ui, const UiNode& node, const Component& owner) override { draw_(ui, node, owner); }

private:
    UiDrawFunction draw_;
};

}  // namespace

void registerUiDrawer(DrawKind kind, UiDrawFunction draw) {
    registerUiDrawer(kind, [draw] { return std::make_unique<FunctionDrawer>(draw); });
}

void registerBuiltInUiDrawers() {
    registerUiDrawer(ui::Image::drawKind(), &drawImage);
    registerUiDrawer(ui::Text::drawKind(), [] { return std::make_unique<LabelDrawer>(); });
    registerControlDrawers();
    registerIconDrawer();
}

UiRenderer::UiRenderer() {
    // The built-in kinds, registered once for every renderer to come.
    static const bool registered = (registerBuiltInUiDrawers(), true);
    (void)registered;
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::undrawn(DrawKind kind) {
    // Said once per kind: a drawable whose module forgot to register its drawer.
    if (warned_.size() <= kind) warned_.resize(std::size_t(kind) + 1);
    if (warned_[kind]) return;
    warned_[kind] = true;
    log::error("UI drawing: no drawer is registered for '" + drawKindName(kind) + "'; it is not drawn");
}

void UiRenderer::draw(const RenderInstances& graphics, const UiTree& tree, const UiInteraction* interaction,
                      bool clear) {
    drawers_.update();
    kit_.beginFrame(tree, interaction);
    UiBatch& batch = kit_.batch();
    batch.begin(tree.window, clear ? std::optional<Color>(look::kBackground) : std::nullopt);
    for (const UiNode& node : tree.nodes) {
        if (node.clip.width <= 0 || node.clip.height <= 0) continue;
        const std::span<const RenderInstance> shown = graphics.graphicsOf(*node.object);
        if (shown.empty()) continue;
        batch.setClip(node.clip);
        // In the order the object lists them: a control's look goes over its image.
        for (const RenderInstance& g : shown) {
            if (UiDrawer* drawer = drawers_.find(g.kind))
                drawer->draw(kit_, node, *g.owner);
            else
                undrawn(g.kind);
        }
    }
    drawOpenList(kit_);
    batch.syncGlyphs(kit_.glyphs());
    batch.end();
    stats_ = {batch.drawCalls(),     batch.vertexCount(),        tree.nodes.size(),
              kit_.glyphs().bytes(), kit_.glyphs().glyphCount(), kit_.pictures().bytes()};
    kit_.endFrame();
}

}  // namespace qv::render
