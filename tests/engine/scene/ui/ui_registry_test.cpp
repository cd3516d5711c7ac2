// The UI toolkit through the type registry, as scene data and scenarios reach it: the
// properties scenarios read and write, operations by name, and copies made by Instantiate.
#include <string>
#include <vector>

#include "engine/core/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/register_types.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_switch.h"
#include "ui_fixture.h"

namespace qv::ui::test {
namespace {

// Drives components through their reflected fields and methods, then checks the effect on the live
// C++ objects. A property access finds the field together with the object pointer for the type
// level that declares it, and a write converts the value to the field's type before setting it.
// Operations are looked up by name and called with a list of values. The types are registered in
// the fixture's constructor, before a test body looks anything up.
class UiRegistryTest : public UiTest {
protected:
    UiRegistryTest() { registerTypes(); }

    // The field, looked up through the base types, with the component as that level sees it.
    static std::pair<const FieldInfo*, void*> field(Component& c, const std::string& name) {
        // The walk goes from the most derived type to its bases, so a derived field hides a base
        // one of the same name. The pointer must come from the same level as the field, since a
        // base part may sit at another address.
        for (const TypeInfo* t = c.typeInfo(); t; t = t->base())
            if (const FieldInfo* f = t->field(name)) return {f, t->selfMut(&c)};
        return {nullptr, nullptr};
    }
    static void write(Component& c, const std::string& name, const Value& v) {
        auto [f, self] = field(c, name);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // statement.
        ASSERT_NE(f, nullptr) << name;
        Value coerced;
        std::string why;
        ASSERT_TRUE(coerceValue(f->type, v, coerced, why)) << why;
        f->set(self, coerced);
    }
    static Value read(Component& c, const std::string& name) {
        auto [f, self] = field(c, name);
        // An unknown name reads as a null value, which then shows up as a mismatch in the caller's
        // comparison.
        return f ? f->get(self) : Value::null();
    }
};

TEST_F(UiRegistryTest, ScenarioPropertiesReadAndWriteTheLiveValues) {
    Text* label = add<Text>("points");
    Button* button = add<Button>("backButton");
    Slider* slider = add<Slider>("progressSlider");
    ToggleSwitch* toggle = add<ToggleSwitch>("instructionsToggleControl");
    InputField* field = add<InputField>("nameInputField");
    field->textComponent = add<Text>("nameText");

    struct Case {
        Component* component;
        const char* type;
        const char* property;
        Value written;
        std::string readBack;
    };
    // Results are compared in printed form, so strings carry their quotes. The slider is given 1.5
    // and reads back 1, which shows that the write passes through the clamping setter.
    const std::vector<Case> cases = {
        {label, "Text", "text", Value::string("120"), "\"120\""},
        {button, "Button", "interactable", Value::boolean(false), "false"},
        {slider, "Slider", "value", Value::number(1.5), "1"},  // clamped to the default range
        {toggle, "ToggleSwitch", "isOn", Value::boolean(true), "true"},
        {field, "InputField", "text", Value::string("Ahmed"), "\"Ahmed\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.property);
        ASSERT_NE(c.component->typeInfo(), nullptr);
        EXPECT_EQ(c.component->typeName(), c.type);
        write(*c.component, c.property, c.written);
        EXPECT_EQ(read(*c.component, c.property).toString(), c.readBack);
    }
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(toggle->isOn);
    // The label was never written directly: setting the field's text property also updates the
    // Text it points at.
    EXPECT_EQ(field->textComponent->text(), "Ahmed");
}

TEST_F(UiRegistryTest, ClickAndTypeAreOperationsByName) {
    Button* button = add<Button>("ummraButton");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto click = button->typeInfo()->findMethods("click");
    // The lookup returns a list, so its size is asserted before the first entry is used.
    ASSERT_EQ(click.size(), 1u);
    EXPECT_TRUE(click[0]->call(button, {}).b);
    button->interactable = false;
    // The returned bool tells whether the click took effect; the refused one also leaves the
    // listener's count at 1.
    EXPECT_FALSE(click[0]->call(button, {}).b);
    EXPECT_EQ(clicks, 1);

    InputField* field = add<InputField>("nameInputField");
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    field->typeInfo()->findMethods("type")[0]->call(field, {Value::string("Fatima")});
    // The listener on onEndEdit is the only thing that fills `ended`, so the typed text arrives
    // there through the event.
    field->typeInfo()->findMethods("endEdit")[0]->call(field, {});
    EXPECT_EQ(ended, "Fatima");
}

TEST_F(UiRegistryTest, ACopyKeepsValuesAndPointsAtItsOwnLabels) {
    GameObject* row = uiObject("Element");
    Slider* slider = add<Slider>("progressSlider", row);
    // The maximum has to be raised first: under the default range, which ends at 1, a value of 12
    // would be clamped.
    slider->setMaxValue(30);
    slider->setValue(12);
    Text* label = add<Text>("Label", row);
    InputField* field = add<InputField>("Field", row);
    field->textComponent = label;
    field->setText("Reored2");

    GameObject* copy = world.Instantiate(*row, &canvasObject->transform());
    auto* copiedSlider = copy->transform().Find("progressSlider")->gameObject()->GetComponent<Slider>();
    auto* copiedField = copy->transform().Find("Field")->gameObject()->GetComponent<InputField>();
    Text* copiedLabel = copy->transform().Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_FLOAT_EQ(copiedSlider->value(), 12.0f);
    EXPECT_FLOAT_EQ(copiedSlider->maxValue(), 30.0f);
    // The reference led to a label inside the copied row, so it must lead to the copy's own label.
    // Were it still the original's, the setText below would change the original row.
    EXPECT_EQ(copiedField->textComponent.get(), copiedLabel);
    EXPECT_EQ(copiedLabel->text(), "Reored2");
    copiedField->setText("Reored3");
    EXPECT_EQ(label->text(), "Reored2");
}

}  // namespace
}  // namespace qv::ui::test
