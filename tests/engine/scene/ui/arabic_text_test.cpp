// The self-shaping Arabic label: raw text in, handed with the options of Arabic UI text to the
// label beside it, which keeps it in reading order and shapes it once as it draws, however often
// the same text is handed over.
#include <string>

#include "engine/text/shaper.h"
#include "engine/ui/arabic_text.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace qv::ui::test {
namespace {

class ArabicTextTest : public UiTest {};

const std::string kRaw = "نَعَم 12";  // "yes" with harakat, then digits

TEST_F(ArabicTextTest, HandsItsRawTextAndItsOptionsToTheLabel) {
    GameObject* o = uiObject("Yes_Text");
    Text* label = o->AddComponent<Text>();
    ArabicText* arabic = o->AddComponent<ArabicText>();
    arabic->setText(kRaw);

    const std::string shaped = qv::text::shape(kRaw);
    ASSERT_NE(shaped, kRaw);
    EXPECT_EQ(arabic->text(), kRaw);
    EXPECT_EQ(arabic->shapedText(), shaped);
    // In reading order, so that its lines can be broken before they are reordered; shaped by
    // the options, not by a second pass over shaped text.
    EXPECT_EQ(label->text(), kRaw);
    EXPECT_EQ(label->shaping(), qv::text::ShapeOptions{});
    EXPECT_EQ(label->shapedText(), shaped);
    const auto revision = label->layoutRevision();
    arabic->setText(kRaw);
    EXPECT_EQ(label->layoutRevision(), revision);

    arabic->setText("لا");
    EXPECT_EQ(label->text(), "لا");
    EXPECT_EQ(label->shapedText(), qv::text::shape("لا"));
}

TEST_F(ArabicTextTest, TextFromSceneDataIsShownWhenTheObjectFirstAppears) {
    GameObject* panel = world.createObject("Panel", nullptr, false);
    GameObject* o = world.createObject("No_Text", &panel->transform());
    // The loader may add the shaping component before the label.
    ArabicText* arabic = o->AddComponent<ArabicText>();
    arabic->setText(kRaw);
    Text* label = o->AddComponent<Text>();
    EXPECT_EQ(label->text(), "");
    panel->SetActive(true);
    EXPECT_EQ(label->text(), kRaw);
    EXPECT_EQ(label->shapedText(), qv::text::shape(kRaw));
}

TEST_F(ArabicTextTest, AMissingLabelIsReportedOnce) {
    log::Capture cap;
    ArabicText* arabic = add<ArabicText>("Lonely");
    arabic->setText(kRaw);
    EXPECT_EQ(arabic->shapedText(), qv::text::shape(kRaw));
    int reports = 0;
    for (const auto& line : cap.lines())
        reports += line.text == "ArabicText on /Canvas/Lonely: needs a Text label on the same object";
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace qv::ui::test
