// Input fields: typing through the gate, focus replacing the old text, the character limit,
// and the end-of-edit event with the final text.
#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace qv::ui::test {
namespace {

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        label = add<Text>("Label");
        field = add<InputField>("NameField");
        field->textComponent = label;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    Text* label = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingThenLeavingGivesTheFinalTextOnce) {
    field->setText("0");
    changes.clear();
    // Focus selects the old text: the first character replaces it.
    ASSERT_TRUE(field->type("Ah"));
    ASSERT_TRUE(field->type("med"));
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "Ah", "Ahm", "Ahme", "Ahmed"}));
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(label->text(), "Ahmed");
    ASSERT_TRUE(field->endEdit());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ahmed"}));
    // Not editing any more: no second end of edit.
    EXPECT_FALSE(field->endEdit());
    // A new edit starts by replacing the whole text again.
    field->type("أحمد");
    field->endEdit();
    EXPECT_EQ(ends.back(), "أحمد");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    field->characterLimit = 3;
    field->type("محمد\n");
    EXPECT_EQ(field->text(), "محم");
    field->setText("abcdef");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(label->text(), "abc");
    field->endEdit();
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
    Text* hint = add<Text>("Placeholder");
    field->placeholder = hint;
    field->setText("Aminah");
    EXPECT_FALSE(hint->enabled());
    field->setText("");
    EXPECT_TRUE(hint->enabled());
    field->type("A");
    EXPECT_FALSE(hint->enabled());
}

TEST_F(InputFieldTest, RefusedTypingChangesNothing) {
    field->setText("kept");
    changes.clear();
    field->interactable = false;
    EXPECT_FALSE(field->type("x"));
    EXPECT_FALSE(field->editing());
    field->interactable = true;
    field->gameObject()->SetActive(false);
    EXPECT_FALSE(field->type("x"));
    EXPECT_EQ(field->text(), "kept");
    EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, AFieldSwitchedOffMidEditEndsWithoutTheEvent) {
    field->type("Sa");
    field->gameObject()->SetActive(false);
    field->gameObject()->SetActive(true);
    EXPECT_FALSE(field->endEdit());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(field->text(), "Sa");
}

}  // namespace
}  // namespace qv::ui::test
