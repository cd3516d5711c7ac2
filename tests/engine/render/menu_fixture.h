// A UI built in code the way scene data builds one: a canvas, panels, buttons with labels,
// and a main menu like the app's (five large buttons, a title in Arabic and English, a card
// with a toggle switch, a slider and a name field), for the drawing tests and benchmarks.
#pragma once

#include <string>

#include "engine/render/ui_look.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/text/font_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_switch.h"

namespace qv::render::testing {

struct UiBuilder {
    World& world;

    GameObject* canvas() {
        GameObject* o = world.createObject("Canvas");
        o->AddComponent<ui::Canvas>();
        return o;
    }
    // An object centred on its anchor point, `size` canvas units large.
    GameObject* box(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, bool active = true) {
        GameObject* o = world.createObject(name, &parent->transform(), active);
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    // Fills its parent.
    GameObject* fill(const std::string& name, GameObject* parent, bool active = true) {
        GameObject* o = box(name, parent, {0, 0}, {0, 0}, active);
        auto* rt = o->GetComponent<ui::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        return o;
    }
    ui::Image* image(GameObject* o, Color color, float radius = -1) {
        auto* image = o->AddComponent<ui::Image>();
        image->color = color;
        image->cornerRadius = radius;
        return image;
    }
    ui::Text* label(GameObject* parent, const std::string& shown, int size, Color color,
                    std::string_view font = text::kDejaVuSansFont, ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
        GameObject* o = fill("Label", parent);
        auto* t = o->AddComponent<ui::Text>();
        t->setFont(text::FontRegistry::instance().find(font));
        t->setFontSize(size);
        t->color = color;
        t->alignment = align;
        t->setText(shown);
        return t;
    }
    ui::Button* button(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& caption,
                       Color color = look::kPrimary, Color ink = look::kOnPrimary) {
        GameObject* o = box(name, parent, position, size);
        image(o, color);
        auto* b = o->AddComponent<ui::Button>();
        if (!caption.empty()) label(o, caption, look::kButtonTextSize, ink);
        return b;
    }
};

// The app's main menu as the style guide lays it out: the title, two large primary buttons,
// a row of three secondary ones, and a settings card with a toggle, a slider and a name field.
// Returns its canvas.
inline GameObject* buildMainMenu(World& world) {
    UiBuilder ui{world};
    GameObject* canvas = ui.canvas();
    GameObject* panel = ui.fill("MainMenuePanel", canvas);
    ui.image(panel, look::kBackground);
    GameObject* title = ui.box("Title", panel, {0, 420}, {1600, 130});
    ui.label(title, "العمرة خطوة بخطوة", look::kTitleSize, look::kInk, text::kAmiriFont);
    GameObject* tagline = ui.box("Tagline", panel, {0, 330}, {1600, 70});
    ui.label(tagline, "Umrah, step by step", look::kBodySize, look::kInkMuted);
    ui.button("ummraButton", panel, {-440, 130}, {640, 170}, "Umrah");
    ui.button("freePlayButton", panel, {-440, -70}, {640, 170}, "Free play");
    const char* captions[] = {"Settings", "Profile", "Language"};
    const char* names[] = {"settingButton", "profileButton", "languageButton"};
    for (int i = 0; i < 3; ++i)
        ui.button(names[i], panel, {-560.0f + 560.0f * float(i), -370}, {480, 140}, captions[i], look::kSurface, look::kInk);
    GameObject* card = ui.box("Card", panel, {470, 30}, {700, 480});
    ui.image(card, look::kSurface, look::kCardRadius);
    GameObject* cardTitle = ui.box("CardTitle", card, {0, 180}, {620, 90});
    ui.label(cardTitle, "الإعدادات", look::kHeadingSize, look::kInk, text::kAmiriFont,
             ui::TextAnchor::MiddleRight);
    GameObject* voice = ui.box("GuideVoice", card, {-130, 80}, {360, 90});
    ui.label(voice, "Guide voice", look::kBodySize, look::kInk, text::kDejaVuSansFont, ui::TextAnchor::MiddleLeft);
    GameObject* toggle = ui.box("guideVoiceToggle", card, {230, 80}, {160, 80});
    auto* sw = toggle->AddComponent<ui::ToggleSwitch>();
    sw->isOn = true;
    sw->ShowStateInstantly();
    GameObject* slider = ui.box("Volume", card, {0, -20}, {620, 80});
    slider->AddComponent<ui::Slider>()->setValue(0.6f);
    GameObject* field = ui.box("nameInputField", card, {0, -150}, {620, 140});
    ui.image(field, look::kBackground);
    auto* input = field->AddComponent<ui::InputField>();
    input->textComponent = ui.label(ui.box("Text", field, {0, 0}, {560, 140}), "", look::kBodySize, look::kInk,
                                    text::kAmiriFont, ui::TextAnchor::MiddleLeft);
    input->setText("Aminah");
    return canvas;
}

}  // namespace qv::render::testing
