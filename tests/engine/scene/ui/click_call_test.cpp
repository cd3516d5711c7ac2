// A button wired to a component's operation in scene data: the click reaches the operation
// named by type and name, on its own object or another, and a name that reaches nothing is
// said, on the first frame and at the click, without calling anything.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/click_call.h"
#include "engine/ui/register_types.h"
#include "ui_fixture.h"

namespace qv::ui::test {
namespace {

// Wires buttons to a small counting component through ClickCall and checks both the effect of a
// click and the errors logged. The fixture registers the component's two operations by name, which
// is how the wiring finds them. Each table row builds a bell object and a button object carrying
// its own bell, wires them, runs a frame, clicks, and compares the counts and the log. The last
// test destroys the target between the frame and the click.
class Bell : public Component {
public:
    int rings = 0;
    int set = 0;
    void Ring() { ++rings; }
    void Set(int value) { set = value; }
};

class ClickCallTest : public UiTest {
protected:
    ClickCallTest() {
        registerTypes();
        // The fixture is constructed anew for each test, while this flag lasts for the whole
        // process, so Bell is registered once however many tests run.
        static bool registered = false;
        if (!registered) {
            registered = true;
            registerType<Bell>("Bell").method("Ring", &Bell::Ring).method("Set", &Bell::Set);
        }
    }
};

TEST_F(ClickCallTest, TheClickReachesTheNamedOperationOrSaysWhyNot) {
    struct Case {
        const char* name;
        std::function<void(ClickCall& call, GameObject& bellObject)> wire;
        // The sum over both bells, the button's own and the one on the other object.
        int rings;
        std::string said;  // "" when nothing is said
    };
    const std::vector<Case> cases = {
        {"on its own object, by operation alone", [](ClickCall& c, GameObject&) { c.method = "Ring"; }, 1, ""},
        {"on another object, by type and operation",
         [](ClickCall& c, GameObject& b) {
             c.target = Ref<GameObject>(&b);
             c.component = "Bell";
             c.method = "Ring";
         },
         1, ""},
        {"an operation that takes an argument",
         [](ClickCall& c, GameObject& b) {
             c.target = Ref<GameObject>(&b);
             c.component = "Bell";
             c.method = "Set";
         },
         0, "Bell on /Canvas/Bell has no operation 'Set' without arguments"},
        {"a type the target does not carry",
         [](ClickCall& c, GameObject& b) {
             // The bell on this object does have Ring, but the type named decides: with no Slider
             // there, the call does not fall back to another component and the count stays 0.
             c.target = Ref<GameObject>(&b);
             c.component = "Slider";
             c.method = "Ring";
         },
         0, "there is no Slider on /Canvas/Bell"},
        {"an operation nothing on the object has", [](ClickCall& c, GameObject&) { c.method = "Chime"; }, 0,
         "no component on /Canvas/Button has an operation 'Chime' without arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* bellObject = uiObject("Bell");
        Bell* other = bellObject->AddComponent<Bell>();
        GameObject* buttonObject = uiObject("Button");
        Bell* own = buttonObject->AddComponent<Bell>();
        Button* button = buttonObject->AddComponent<Button>();
        ClickCall* call = buttonObject->AddComponent<ClickCall>();
        c.wire(*call, *bellObject);
        log::Capture cap;
        world.frame(1.0f / 60);
        // With nothing to be said the search text is the bare "ClickCall", so the check below
        // fails on any error that mentions it, not just one particular wording.
        const std::string line = c.said.empty() ? "ClickCall" : "ClickCall on /Canvas/Button: " + c.said;
        EXPECT_EQ(cap.containsError(line), !c.said.empty()) << "on the first frame";
        // Without this the message from the first frame would still be in the capture and would
        // satisfy the check made after the click.
        cap.clear();
        // The click is accepted in every row, even where the call reaches nothing: the result
        // tells of the button's gate, not of the wiring.
        EXPECT_TRUE(button->click());
        EXPECT_EQ(own->rings + other->rings, c.rings);
        EXPECT_EQ(other->set, 0);
        EXPECT_EQ(cap.containsError(line), !c.said.empty()) << "at the click";
        // Every row reuses the names Bell and Button, and the expected messages contain their
        // paths, so both objects go before the next row.
        world.DestroyImmediate(bellObject);
        world.DestroyImmediate(buttonObject);
    }
}

TEST_F(ClickCallTest, ATargetThatIsGoneIsSaidAtTheClick) {
    GameObject* bellObject = uiObject("Bell");
    bellObject->AddComponent<Bell>();
    GameObject* buttonObject = uiObject("Button");
    Button* button = buttonObject->AddComponent<Button>();
    ClickCall* call = buttonObject->AddComponent<ClickCall>();
    call->target = Ref<GameObject>(bellObject);
    call->method = "Ring";
    world.frame(1.0f / 60);
    // Destroyed after a frame with the target still alive, and before the capture starts, so the
    // error found below can only come from the click.
    world.DestroyImmediate(bellObject);
    log::Capture cap;
    EXPECT_TRUE(button->click());
    EXPECT_TRUE(cap.containsError("ClickCall on /Canvas/Button: its target object is gone"));
}

}  // namespace
}  // namespace qv::ui::test
