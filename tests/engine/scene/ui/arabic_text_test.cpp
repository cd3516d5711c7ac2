// The self-shaping Arabic label: raw text in, shaped text shown in the label beside it, shaped
// once however often the same text is handed over.
#include <string>

#include "engine/text/shaper.h"
#include "engine/ui/arabic_text.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace qv::ui::test {
namespace {

class ArabicTextTest : public UiTest {};

const std::string kRaw = "نَعَم 12";  // "yes" with harakat, then digits

TEST_F(ArabicTextTest, ShowsItsRawTextShapedOnceInTheLabel) {
    GameObject* o = uiObject("Yes_Text");
    Text* label = o->AddComponent<Text>();
    ArabicText* arabic = o->AddComponent<ArabicText>();
    arabic->setText(kRaw);

    const std::string shaped = qv::text::shape(kRaw);
    ASSERT_NE(shaped, kRaw);
    EXPECT_EQ(arabic->text(), kRaw);
    EXPECT_EQ(label->text(), shaped);
    // Shaping the shown text again would reverse it once more: the label must hold one pass.
    EXPECT_NE(label->text(), qv::text::shape(shaped));
    const auto revision = label->layoutRevision();
    arabic->setText(kRaw);
    EXPECT_EQ(label->layoutRevision(), revision);
    EXPECT_EQ(label->text(), shaped);

    arabic->setText("لا");
    EXPECT_EQ(label->text(), qv::text::shape("لا"));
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
    EXPECT_EQ(label->text(), qv::text::shape(kRaw));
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
