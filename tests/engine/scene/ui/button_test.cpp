// Buttons: the gate in front of a click, and listener lists changed from inside a click.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace qv::ui::test {
namespace {

class ButtonTest : public UiTest {};

TEST_F(ButtonTest, ClickGoesThroughOnlyWhenActiveInteractableAndEnabled) {
    struct Case {
        const char* name;
        std::function<void(GameObject& panel, GameObject& object, Button& button)> setUp;
        bool accepted;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"plain", [](GameObject&, GameObject&, Button&) {}, true, ""},
        {"object inactive", [](GameObject&, GameObject& o, Button&) { o.SetActive(false); }, false,
         "its object is not active in the hierarchy"},
        {"panel above inactive", [](GameObject& p, GameObject&, Button&) { p.SetActive(false); }, false,
         "its object is not active in the hierarchy"},
        {"not interactable", [](GameObject&, GameObject&, Button& b) { b.interactable = false; }, false,
         "it is not interactable"},
        {"component disabled", [](GameObject&, GameObject&, Button& b) { b.setEnabled(false); }, false,
         "the component is disabled"},
        {"disabled, then enabled again",
         [](GameObject&, GameObject&, Button& b) {
             b.setEnabled(false);
             b.setEnabled(true);
         },
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* panel = uiObject(std::string("Panel ") + c.name);
        Button* button = add<Button>("Button", panel);
        int calls = 0;
        button->onClick.AddListener([&] { ++calls; });
        c.setUp(*panel, *button->gameObject(), *button);
        EXPECT_EQ(button->click(), c.accepted);
        EXPECT_EQ(calls, c.accepted ? 1 : 0);
        EXPECT_EQ(std::string(button->refusal()), c.refusal);
    }
}

TEST_F(ButtonTest, ListenersChangedDuringAClickTakeEffectAsTheListSays) {
    Button* button = add<Button>("Button");
    std::vector<std::string> calls;
    Connection second, self;
    button->onClick.AddListener([&] {
        calls.push_back("first");
        // Removed before its turn: not called in this click.
        button->onClick.RemoveListener(second);
        // Added during the click: waits for the next one.
        button->onClick.AddListener([&] { calls.push_back("late"); });
    });
    second = button->onClick.AddListener([&] { calls.push_back("second"); });
    self = button->onClick.AddListener([&] {
        calls.push_back("once");
        button->onClick.RemoveListener(self);
    });

    ASSERT_TRUE(button->click());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "once"}));
    calls.clear();
    ASSERT_TRUE(button->click());
    // "first" adds another late listener each time; only the one from the first click is due.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(ButtonTest, AListenerMayDestroyTheButtonItIsCalledFrom) {
    Button* button = add<Button>("Button");
    Ref<Button> ref(button);
    int after = 0;
    button->onClick.AddListener([&] { world.DestroyImmediate(button->gameObject()); });
    button->onClick.AddListener([&] { ++after; });
    EXPECT_TRUE(button->click());
    // The click finishes its list; from then on the button is gone for everyone.
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(ref);
    world.frame(1.0f / 60.0f);
}

}  // namespace
}  // namespace qv::ui::test
