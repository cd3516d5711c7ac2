// The drawer of icons: each icon is covered on the CPU at the size it is shown, in whole pixels,
// and kept as a small white texture whose alpha is the coverage, so that the picture program
// tints it and every edge is smoothed exactly once, at the pixel grid it lands on. A handful
// of icons shows at a time; the least used texture goes when more are kept than that.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/ui_drawer.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/icon.h"
#include "engine/ui/icon_shapes.h"
#include "engine/ui/selectable.h"

namespace qv::render {
namespace {

class IconDrawer final : public UiDrawer {
public:
    ~IconDrawer() override {
        for (const Entry& e : kept_) glDeleteTextures(1, &e.texture);
    }
    void draw(UiDrawContext& ui, const UiNode& node, const Component& owner) override;

private:
    struct Entry {
        const ui::IconShape* shape;
        int size;
        bool mirrored;
        std::uint32_t texture;
        std::uint64_t used;
    };
    std::uint32_t textureFor(const ui::IconShape& shape, int size, bool mirrored);

    // Enough for every icon of a busy screen at two sizes.
    static constexpr std::size_t kKeep = 48;
    std::vector<Entry> kept_;
    std::uint64_t uses_ = 0;
};

std::uint32_t IconDrawer::textureFor(const ui::IconShape& shape, int size, bool mirrored) {
    ++uses_;
    for (Entry& e : kept_) {
        if (e.shape == &shape && e.size == size && e.mirrored == mirrored) {
            e.used = uses_;
            return e.texture;
        }
    }
    if (kept_.size() >= kKeep) {
        auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                       [](const Entry& a, const Entry& b) { return a.used < b.used; });
        glDeleteTextures(1, &oldest->texture);
        kept_.erase(oldest);
    }
    const std::vector<unsigned char> coverage = ui::iconCoverage(shape, size, mirrored);
    std::vector<unsigned char> rgba(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    kept_.push_back({&shape, size, mirrored, t, uses_});
    return t;
}

void IconDrawer::draw(UiDrawContext& ui, const UiNode& node, const Component& owner) {
    const auto& icon = static_cast<const ui::Icon&>(owner);
    const ui::IconShape* shape = icon.known() ? ui::iconShape(icon.icon()) : nullptr;
    if (!shape) return;
    const int size = int(std::floor(std::min(node.box.width, node.box.height)));
    if (size < 1) return;
    Color color = icon.color;
    // An icon on a control that cannot be used fades with it, as its caption does.
    const UiTree& tree = ui.tree();
    const auto* control = node.object->GetComponent<ui::Selectable>();
    for (std::size_t i = node.parent; !control && i != kNoNode; i = tree.nodes[i].parent)
        control = tree.nodes[i].object->GetComponent<ui::Selectable>();
    if (control && !control->acceptsUserAction()) color.a *= 0.5f;
    // On whole pixels, so that the texture's texels are the screen's.
    const Vec2 c = node.box.center();
    Shape s;
    s.rect = {std::round(c.x - float(size) / 2), std::round(c.y - float(size) / 2), float(size), float(size)};
    s.color = color;
    s.picture.texture = textureFor(*shape, size, icon.mirrored);
    ui.batch().rect(s);
}

}  // namespace

void registerIconDrawer() {
    registerUiDrawer(ui::Icon::drawKind(), [] { return std::make_unique<IconDrawer>(); });
}

}  // namespace qv::render
