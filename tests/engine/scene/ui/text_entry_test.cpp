// Typing into an input field as a user does: a tap focuses it with its text selected, text
// from the keyboard layout (an Arabic one here) goes in, Backspace takes the last letter, and
// Return or a tap elsewhere leaves the field with its end-of-edit event. While a field is
// edited the back key and W A S D stay with it.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/ui_input.h"
#include "tests/engine/scene/ui/ui_builder.h"

namespace qv::ui {
namespace {

constexpr PixelSize kWindow{1280, 720};

class TextEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        input.setScreen(kWindow);
        GameObject* canvas = ui.canvas();
        GameObject* o = ui.box("nameInputField", canvas, {0, 200}, {800, 140});
        ui.image(o, test::kWhite);
        field = o->AddComponent<InputField>();
        field->textComponent = ui.label(o, "", 44, test::kInk, text::kAmiriFont);
        field->setText("Aminah");
        field->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
        elsewhere = ui.box("Elsewhere", canvas, {0, -300}, {800, 140});
        ui.image(elsewhere, Color{0.96f, 0.97f, 0.95f, 1});
    }
    void tapOn(GameObject* o) {
        const UiTree tree = buildUiTree(world, kWindow);
        for (const UiNode& n : tree.nodes)
            if (n.object == o) {
                input.pointer({PointerPhase::Down, n.box.center(), 0, true});
                input.pointer({PointerPhase::Up, n.box.center(), 0, false});
            }
    }

    World world;
    test::UiBuilder ui{world};
    UiInput input{world};
    InputField* field = nullptr;
    GameObject* elsewhere = nullptr;
    std::vector<std::string> ended;
};

TEST_F(TextEntryTest, TypedArabicEndsInTheFieldsTextAndItsEndOfEditEvent) {
    tapOn(field->gameObject());
    ASSERT_EQ(input.interaction().editing, field);
    EXPECT_TRUE(input.interaction().selectAll);
    // An Arabic layout sends each letter as UTF-8 text; the first replaces the selected text.
    for (const char* letter : {"م", "ر", "ي", "م"}) input.text(letter);
    EXPECT_EQ(field->text(), "مريم");
    EXPECT_EQ(field->textComponent->text(), "مريم");
    EXPECT_TRUE(ended.empty());

    input.key(Key::Return, true);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "مريم");
    EXPECT_FALSE(input.interaction().editing);
}

TEST_F(TextEntryTest, BackspaceTakesTheLastLetterAndATapElsewhereEndsTheEdit) {
    tapOn(field->gameObject());
    input.text("Sa");
    input.text("ra");
    input.key(Key::Backspace, true);
    EXPECT_EQ(field->text(), "Sar");
    tapOn(elsewhere);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Sar");
}

TEST_F(TextEntryTest, WhileEditingTheBackKeyLeavesTheFieldAndGoesNoFurther) {
    tapOn(field->gameObject());
    input.key(Key::W, true);
    input.key(Key::Escape, true);
    Input::beginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(field->text(), "Aminah");
}

TEST_F(TextEntryTest, ANonInteractableFieldTakesNoText) {
    field->interactable = false;
    tapOn(field->gameObject());
    input.text("x");
    EXPECT_FALSE(input.interaction().editing);
    EXPECT_EQ(field->text(), "Aminah");
}

}  // namespace
}  // namespace qv::ui
