// A UI built in code the way scene data builds one: a canvas, boxes placed on their anchor
// point, panels that fill their parent, images, labels and buttons with a caption.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/text/font_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace qv::ui::test {

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kInk{0.1f, 0.15f, 0.17f, 1};

struct UiBuilder {
    World& world;

    GameObject* canvas() {
        GameObject* o = world.createObject("Canvas");
        o->AddComponent<Canvas>();
        return o;
    }
    // An object centred on its anchor point, `size` canvas units large.
    GameObject* box(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, bool active = true) {
        GameObject* o = world.createObject(name, &parent->transform(), active);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    // Fills its parent.
    GameObject* fill(const std::string& name, GameObject* parent, bool active = true) {
        GameObject* o = box(name, parent, {0, 0}, {0, 0}, active);
        auto* rt = o->GetComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        return o;
    }
    Image* image(GameObject* o, Color color, float radius = -1) {
        auto* image = o->AddComponent<Image>();
        image->color = color;
        image->cornerRadius = radius;
        return image;
    }
    Text* label(GameObject* parent, const std::string& shown, int size, Color color,
                std::string_view font = text::kDejaVuSansFont, TextAnchor align = TextAnchor::MiddleCenter) {
        GameObject* o = fill("Label", parent);
        auto* t = o->AddComponent<Text>();
        t->setFont(text::FontRegistry::instance().find(font));
        t->setFontSize(size);
        t->color = color;
        t->alignment = align;
        t->setText(shown);
        return t;
    }
    Button* button(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& caption,
                   Color color = kWhite, Color ink = kInk, int textSize = 48) {
        GameObject* o = box(name, parent, position, size);
        image(o, color);
        auto* b = o->AddComponent<Button>();
        if (!caption.empty()) label(o, caption, textSize, ink);
        return b;
    }
};

}  // namespace qv::ui::test
