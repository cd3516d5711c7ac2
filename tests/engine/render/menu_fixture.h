// A main menu like the app's (five large buttons, a title in Arabic and English, a card
// with a toggle switch, a slider and a name field), for the drawing tests and benchmarks.
#pragma once

#include <string>

#include "engine/render/ui_look.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle_switch.h"
#include "tests/engine/scene/ui/ui_builder.h"

namespace qv::render::testing {

using ui::test::UiBuilder;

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
    ui.button("ummraButton", panel, {-440, 130}, {640, 170}, "Umrah", look::kPrimary, look::kOnPrimary,
              look::kButtonTextSize);
    ui.button("freePlayButton", panel, {-440, -70}, {640, 170}, "Free play", look::kPrimary, look::kOnPrimary,
              look::kButtonTextSize);
    const char* captions[] = {"Settings", "Profile", "Language"};
    const char* names[] = {"settingButton", "profileButton", "languageButton"};
    for (int i = 0; i < 3; ++i)
        ui.button(names[i], panel, {-560.0f + 560.0f * float(i), -370}, {480, 140}, captions[i], look::kSurface,
                  look::kInk, look::kButtonTextSize);
    GameObject* card = ui.box("Card", panel, {470, 30}, {700, 480});
    ui.image(card, look::kSurface, look::kCardRadius);
    GameObject* cardTitle = ui.box("CardTitle", card, {0, 180}, {620, 90});
    ui.label(cardTitle, "الإعدادات", look::kHeadingSize, look::kInk, text::kAmiriFont, ui::TextAnchor::MiddleRight);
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
