// Sliders and dropdowns: values kept in range, change events, the dropdown's caption.
#include <cmath>
#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace qv::ui::test {
namespace {

class SliderTest : public UiTest {
protected:
    Slider* slider(float min, float max, bool whole = false) {
        Slider* s = add<Slider>("Slider");
        s->setMinValue(min);
        s->setMaxValue(max);
        s->setWholeNumbers(whole);
        s->onValueChanged.AddListener([this](float v) { events.push_back(v); });
        return s;
    }
    std::vector<float> events;
};

TEST_F(SliderTest, ValuesAreClampedAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},  {0, 1, false, 1.5f, 1.0f},    {0, 1, false, -3.0f, 0.0f},
        {0, 10, true, 3.4f, 3.0f},    {0, 10, true, 3.6f, 4.0f},    {0, 10, true, 12.7f, 10.0f},
        {-5, 5, false, -7.0f, -5.0f}, {10, 0, false, 12.0f, 10.0f},  // bounds given the wrong way round
        {2, 2, false, 7.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set);
        Slider* s = slider(c.min, c.max, c.whole);
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected);
    }
}

TEST_F(SliderTest, EventsFollowChangesOfTheShownValueOnly) {
    Slider* s = slider(0, 10);
    events.clear();
    s->setValue(4);
    s->setValue(4);               // no change, no event
    s->SetValueWithoutNotify(6);  // change, no event
    s->setValue(25);              // clamped to 10
    s->setValue(11);              // still 10
    s->setMaxValue(8);            // the range pulls the value in: an event
    s->setMinValue(1);            // 8 is inside: none
    EXPECT_EQ(events, (std::vector<float>{4, 10, 8}));
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1.0f);
    s->setNormalizedValue(0.0f);
    EXPECT_FLOAT_EQ(s->value(), 1.0f);

    log::Capture cap;
    s->setValue(std::nanf(""));
    EXPECT_TRUE(cap.containsError("Slider on /Canvas/Slider: the value is not a finite number"));
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST_F(SliderTest, DataMayGiveTheValueBeforeTheRange) {
    // As a scene file may: the panel is built inactive, value first, range after.
    GameObject* panel = world.createObject("Panel", nullptr, false);
    GameObject* o = world.createObject("Slider", &panel->transform());
    Slider* s = o->AddComponent<Slider>();
    s->setValue(40);
    s->setMaxValue(100);
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(s->value(), 40.0f);
    // From creation on, the value is kept inside the range it had.
    s->setValue(140);
    s->setMaxValue(200);
    EXPECT_FLOAT_EQ(s->value(), 100.0f);
}

class DropdownTest : public UiTest {
protected:
    Dropdown* dropdown(const std::vector<std::string>& texts) {
        caption = add<Text>("Caption");
        Dropdown* d = add<Dropdown>("Dropdown");
        d->captionText = caption;
        d->AddOptions(texts);
        d->onValueChanged.AddListener([this](int v) { events.push_back(v); });
        return d;
    }
    Text* caption = nullptr;
    std::vector<int> events;
};

TEST_F(DropdownTest, CaptionFollowsTheSelectedOption) {
    Dropdown* d = dropdown({"Arabic", "English", "Indonesian", "Urdu"});
    EXPECT_EQ(caption->text(), "Arabic");
    d->setValue(2);
    EXPECT_EQ(caption->text(), "Indonesian");
    d->setValue(9);  // clamped to the last option
    EXPECT_EQ(d->value(), 3);
    EXPECT_EQ(caption->text(), "Urdu");
    d->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "English");
    EXPECT_EQ(events, (std::vector<int>{2, 3}));

    // Options replaced under the selection: the caption follows on the next refresh.
    d->options[1].text = "Inggris";
    d->RefreshShownValue();
    EXPECT_EQ(caption->text(), "Inggris");
    d->ClearOptions();
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(caption->text(), "");
    EXPECT_EQ(events, (std::vector<int>{2, 3}));
}

TEST_F(DropdownTest, AUsersPickGoesThroughTheGateAndMustNameAnOption) {
    Dropdown* d = dropdown({"Reored1.wav", "Reored2.wav"});
    EXPECT_TRUE(d->select(1));
    EXPECT_EQ(caption->text(), "Reored2.wav");
    log::Capture cap;
    EXPECT_FALSE(d->select(2));
    EXPECT_TRUE(cap.containsError("no option 2 to pick (2 options)"));
    d->interactable = false;
    EXPECT_FALSE(d->select(0));
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(events, (std::vector<int>{1}));
}

}  // namespace
}  // namespace qv::ui::test
