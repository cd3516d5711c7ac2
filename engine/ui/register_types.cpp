// The UI toolkit in the type registry. Scenarios read and write `text` (labels and input
// fields, as shown), `interactable` (every control), `value` (sliders, dropdowns) and `isOn`
// (toggle switches), and call `click` and `type`. Fields are listed in the order a copy must
// receive them: ranges and option lists before the values they bound, an input field's label
// before its text. Leans on the type registry.
#include "engine/ui/register_types.h"

#include <filesystem>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/text/font.h"
#include "engine/text/font_registry.h"
#include "engine/ui/arabic_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_call.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/icon.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_switch.h"
#include "engine/ui/vertical_layout_group.h"

namespace qv::ui {

namespace {

// A value reached through a getter and a setter of the component.
template <class V, class T, class G, class S>
void accessor(TypeBuilder<T>& builder, const char* name, G (T::*get)() const, void (T::*set)(S)) {
    builder.template property<V>(
        name, [get](const T& o) { return V((o.*get)()); }, [set](T& o, const V& v) { (o.*set)(v); });
}

// The value model has no 2-vector: UI vectors travel as 3-vectors whose z is ignored.
template <class T>
void vec2Field(TypeBuilder<T>& builder, const char* name, Vec2 T::*member) {
    builder.template property<Vec3>(
        name, [member](const T& o) { return Vec3(o.*member, 0.0f); }, [member](T& o, Vec3 v) { o.*member = Vec2(v); });
}

void registerAssetsAndValues() {
    registerClassName<qv::text::Font>("Font");
    // A font field in data names a font of the registry ("Amiri", "DejaVuSans"), not a file.
    // Fonts are immutable once made; the cache only hands them back as const.
    registerAssetLoader<qv::text::Font>([](const std::string& name, std::string& error) {
        auto& fonts = qv::text::FontRegistry::instance();
        if (!fonts.contains(name)) {
            error = "no font is registered under that name";
            return std::shared_ptr<qv::text::Font>();
        }
        return std::const_pointer_cast<qv::text::Font>(fonts.find(name));
    });
    registerClassName<Sprite>("Sprite");
    // A sprite field names a picture under the media folder. The drawing layer decodes it; a
    // picture that is missing is said here, once per path, and drawn as the image's colour, so
    // that a lost picture never keeps a scene from loading.
    registerAssetLoader<Sprite>([](const std::string& path, std::string&) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(qv::assets::dataPath("media/" + path), ec))
            qv::log::error("Sprite '" + path + "': there is no picture " +
                           qv::assets::displayPath(qv::assets::dataPath("media/" + path)));
        return std::make_shared<Sprite>(Sprite{path});
    });
    registerEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                            {"UpperCenter", 1},
                                            {"UpperRight", 2},
                                            {"MiddleLeft", 3},
                                            {"MiddleCenter", 4},
                                            {"MiddleRight", 5},
                                            {"LowerLeft", 6},
                                            {"LowerCenter", 7},
                                            {"LowerRight", 8}});
    registerEnum<FillMethod>("FillMethod",
                             {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    registerRecord<DropdownOption>("DropdownOption").field("text", &DropdownOption::text);
    registerRecord<RectOffset>("RectOffset")
        .field("left", &RectOffset::left)
        .field("right", &RectOffset::right)
        .field("top", &RectOffset::top)
        .field("bottom", &RectOffset::bottom);
}

void registerLayout() {
    registerType<Canvas>("Canvas")
        .field("sortOrder", &Canvas::sortOrder)
        .property<Vec3>(
            "referenceResolution", [](const Canvas& c) { return Vec3(c.referenceResolution(), 0.0f); },
            [](Canvas& c, Vec3 v) { c.setReferenceResolution(Vec2(v)); });
    auto rect = registerType<RectTransform>("RectTransform");
    vec2Field(rect, "anchorMin", &RectTransform::anchorMin);
    vec2Field(rect, "anchorMax", &RectTransform::anchorMax);
    vec2Field(rect, "pivot", &RectTransform::pivot);
    vec2Field(rect, "anchoredPosition", &RectTransform::anchoredPosition);
    vec2Field(rect, "sizeDelta", &RectTransform::sizeDelta);
    registerType<VerticalLayoutGroup>("VerticalLayoutGroup")
        .field("padding", &VerticalLayoutGroup::padding)
        .field("spacing", &VerticalLayoutGroup::spacing)
        .field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
        .field("fitHeightToChildren", &VerticalLayoutGroup::fitHeightToChildren)
        .method("rebuild", &VerticalLayoutGroup::rebuild);
    // The scroll position is read-only here: it is derived from the content's placement, which
    // a copy already receives through the content's own fields.
    registerType<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .readOnly<float>("verticalNormalizedPosition",
                         [](const ScrollRect& s) { return s.verticalNormalizedPosition(); });
}

void registerGraphics() {
    auto text = registerType<Text>("Text");
    accessor<std::shared_ptr<const qv::text::Font>>(text, "font", &Text::font, &Text::setFont);
    accessor<int>(text, "fontSize", &Text::fontSize, &Text::setFontSize);
    text.field("alignment", &Text::alignment).field("lineSpacing", &Text::lineSpacing).field("color", &Text::color);
    accessor<std::string>(text, "text", &Text::text, &Text::setText);
    text.readOnly<std::string>("shapedText", [](const Text& t) { return t.shapedText(); });

    auto arabic = registerType<ArabicText>("ArabicText");
    accessor<std::string>(arabic, "text", &ArabicText::text, &ArabicText::setText);
    arabic.readOnly<std::string>("shapedText", [](const ArabicText& a) { return a.shapedText(); });

    auto image = registerType<Image>("Image");
    image.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("preserveAspect", &Image::preserveAspect)
        .field("cornerRadius", &Image::cornerRadius)
        .field("catchesPointer", &Image::catchesPointer);
    accessor<float>(image, "fillAmount", &Image::fillAmount, &Image::setFillAmount);

    auto icon = registerType<Icon>("Icon");
    accessor<std::string>(icon, "icon", &Icon::icon, &Icon::setIcon);
    icon.field("color", &Icon::color).field("mirrored", &Icon::mirrored);
}

void registerControls() {
    registerType<Selectable>("Selectable").field("interactable", &Selectable::interactable);
    registerType<Button>("Button").base<Selectable>("Selectable").method("click", &Button::click);
    registerType<ClickCall>("ClickCall")
        .field("target", &ClickCall::target)
        .field("component", &ClickCall::component)
        .field("method", &ClickCall::method)
        .method("Invoke", &ClickCall::Invoke);

    auto slider = registerType<Slider>("Slider");
    slider.base<Selectable>("Selectable");
    accessor<float>(slider, "minValue", &Slider::minValue, &Slider::setMinValue);
    accessor<float>(slider, "maxValue", &Slider::maxValue, &Slider::setMaxValue);
    accessor<bool>(slider, "wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers);
    accessor<float>(slider, "value", &Slider::value, &Slider::setValue);
    slider.field("mirrored", &Slider::mirrored);

    registerType<ToggleSwitch>("ToggleSwitch")
        .base<Selectable>("Selectable")
        .field("isOn", &ToggleSwitch::isOn)
        .field("animationDuration", &ToggleSwitch::animationDuration)
        .readOnly<float>("handlePosition", [](const ToggleSwitch& t) { return t.handlePosition(); })
        .method("click", &ToggleSwitch::click)
        .method("SetIsOn", &ToggleSwitch::SetIsOn)
        .method("ShowStateInstantly", &ToggleSwitch::ShowStateInstantly);

    auto dropdown = registerType<Dropdown>("Dropdown");
    dropdown.base<Selectable>("Selectable")
        .field("options", &Dropdown::options)
        .field("captionText", &Dropdown::captionText)
        .method("select", &Dropdown::select)
        .method("RefreshShownValue", &Dropdown::RefreshShownValue);
    accessor<int>(dropdown, "value", &Dropdown::value, &Dropdown::setValue);

    auto field = registerType<InputField>("InputField");
    field.base<Selectable>("Selectable")
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .method("type", &InputField::type)
        .method("endEdit", &InputField::endEdit);
    accessor<std::string>(field, "text", &InputField::text, &InputField::setText);

    // The knob's place is the pointer's doing, read-only here.
    registerType<Joystick>("Joystick")
        .field("knobSize", &Joystick::knobSize)
        .field("travel", &Joystick::travel)
        .field("deadZone", &Joystick::deadZone)
        .readOnly<Vec3>("value", [](const Joystick& j) { return Vec3(j.value(), 0.0f); })
        .readOnly<bool>("held", [](const Joystick& j) { return j.held(); });
}

}  // namespace

void registerTypes() {
    // Registering again would replace the type records that live components point to.
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerAssetsAndValues();
    registerLayout();
    registerGraphics();
    registerControls();
}

}  // namespace qv::ui
