// Localised labels: text, font and the language the text is shaped as follow the language at
// once, inactive labels too; a label written in one language (a language's own name) keeps its
// text, font and shaping in every UI language; a label with a self-shaping Arabic label gets the
// raw meaning and the options of its language, so it is shaped once; font-only labels keep their
// text.
#include <gtest/gtest.h>

#include "app/localisation/RightToLeftShaping.h"
#include "app/localisation/SetFontText.h"
#include "app/localisation/TextTranslator.h"
#include "engine/core/log.h"
#include "engine/ui/arabic_text.h"
#include "engine/ui/text.h"
#include "tests/app/localisation/localisation_test_world.h"

namespace qv::apptest {
namespace {

using app::AutoLocalization::SetFontText;
using app::AutoLocalization::TextTranslator;

class LocalisedLabelTest : public LocalisationTest {
protected:
    // A label object named after its key, with the components in scene order.
    template <class... Extra>
    ui::Text* label(const std::string& key) {
        GameObject* o = inactive(key);
        auto* text = o->AddComponent<ui::Text>();
        (o->AddComponent<Extra>(), ...);
        o->SetActive(true);
        return text;
    }
};

TEST_F(LocalisedLabelTest, TextAndFontFollowEveryLanguageChangeAtOnce) {
    ui::Text* yes = label<TextTranslator>("Yes_Text");
    EXPECT_EQ(yes->text(), dropped(kArabicYes));
    EXPECT_EQ(yes->font(), fontArabic);
    const struct {
        Languages language;
        std::string text;
        std::shared_ptr<const text::Font> font;
    } cases[] = {{Languages::English, "Yes", fontEnglish},
                 {Languages::Indonesian, "Ya", fontDefault},
                 {Languages::Urdu, kept(kUrduYes), fontUrdue},
                 {Languages::Arabic, dropped(kArabicYes), fontArabic}};
    for (const auto& c : cases) {
        setLanguage(c.language);  // no frame in between
        EXPECT_EQ(yes->text(), c.text) << static_cast<int>(c.language);
        EXPECT_EQ(yes->font(), c.font) << static_cast<int>(c.language);
    }
}

TEST_F(LocalisedLabelTest, ALabelWrittenInOneLanguageReadsTheSameInEveryLanguage) {
    GameObject* o = inactive("Yes_Text");
    auto* urdu = o->AddComponent<ui::Text>();
    o->AddComponent<TextTranslator>()->writtenIn = static_cast<int>(Languages::Urdu);
    o->SetActive(true);
    for (Languages ui : {Languages::Arabic, Languages::English, Languages::Indonesian, Languages::Urdu}) {
        setLanguage(ui);
        EXPECT_EQ(urdu->text(), kept(kUrduYes)) << static_cast<int>(ui);
        EXPECT_EQ(urdu->font(), fontUrdue) << static_cast<int>(ui);
        EXPECT_EQ(urdu->shaping().language, text::LanguageTag("ur")) << static_cast<int>(ui);
    }
    // A number that names no UI language is said, and the label follows the UI language.
    log::Capture log;
    GameObject* bad = inactive("Yes_Text");
    auto* text = bad->AddComponent<ui::Text>();
    bad->AddComponent<TextTranslator>()->writtenIn = 7;
    bad->SetActive(true);
    EXPECT_TRUE(log.containsError("writtenIn 7 names no UI language"));
    setLanguage(Languages::English);
    EXPECT_EQ(text->text(), "Yes");
    EXPECT_EQ(text->font(), fontEnglish);
}

TEST_F(LocalisedLabelTest, HiddenLabelsStillFollowAndDestroyedOnesStopListening) {
    const std::size_t before = app::SettingDataManeger::OnChangeLanguage.size();
    ui::Text* yes = label<TextTranslator>("Yes_Text");
    ui::Text* unknown = label<TextTranslator>("Unknown_Key");
    EXPECT_EQ(unknown->text(), "Unknown_Key");
    yes->gameObject()->SetActive(false);
    setLanguage(Languages::English);
    EXPECT_EQ(yes->text(), "Yes");
    EXPECT_EQ(yes->font(), fontEnglish);
    EXPECT_EQ(app::SettingDataManeger::OnChangeLanguage.size(), before + 2);
    world.DestroyImmediate(yes->gameObject());
    world.DestroyImmediate(unknown->gameObject());
    EXPECT_EQ(app::SettingDataManeger::OnChangeLanguage.size(), before);
    setLanguage(Languages::Urdu);  // must not reach the destroyed labels
}

TEST_F(LocalisedLabelTest, SelfShapingArabicLabelGetsTheRawMeaningSoItIsShapedOnce) {
    ui::Text* yes = label<ui::ArabicText, TextTranslator>("Yes_Text");
    auto* arabic = yes->gameObject()->GetComponent<ui::ArabicText>();
    frames(1);
    EXPECT_EQ(arabic->text(), kArabicYes);
    // The label keeps the raw meaning with the options of its language and shapes it as it draws.
    EXPECT_EQ(yes->text(), kArabicYes);
    EXPECT_EQ(yes->shaping(), app::kArabicShaping);
    EXPECT_EQ(yes->shapedText(), text::shape(kArabicYes));
    setLanguage(Languages::Urdu);
    EXPECT_EQ(yes->text(), kUrduYes);
    EXPECT_EQ(yes->shaping(), app::kUrduShaping) << "Urdu keeps its harakat and writes its digits";
    setLanguage(Languages::English);
    EXPECT_EQ(arabic->text(), "Yes");
    EXPECT_EQ(yes->text(), "Yes");
    EXPECT_EQ(yes->shaping().language, text::LanguageTag("en"));
}

TEST_F(LocalisedLabelTest, FontOnlyLabelKeepsItsText) {
    GameObject* o = inactive("Title");
    auto* text = o->AddComponent<ui::Text>();
    text->setText("Umrah");
    o->AddComponent<SetFontText>();
    o->SetActive(true);
    EXPECT_EQ(text->font(), fontArabic);
    EXPECT_EQ(text->shaping().language, text::LanguageTag("ar")) << "shaped as text of its language";
    setLanguage(Languages::English);
    EXPECT_EQ(text->font(), fontEnglish);
    EXPECT_EQ(text->shaping().language, text::LanguageTag("en"));
    EXPECT_EQ(text->shaping().digits, text::DigitForm::AsWritten) << "only the language changes";
    EXPECT_EQ(text->text(), "Umrah");
}

TEST_F(LocalisedLabelTest, LabelWithoutTextIsReportedAndNothingBreaks) {
    log::Capture cap;
    GameObject* o = inactive("Yes_Text");
    o->AddComponent<TextTranslator>();
    o->SetActive(true);
    setLanguage(Languages::English);
    EXPECT_TRUE(cap.containsError("needs a Text label"));
}

}  // namespace
}  // namespace qv::apptest
