// The older lookup manager: its log line, shaping Arabic and Urdu alike, and its three fonts.
#include <gtest/gtest.h>

#include "app/localisation/LocalizeManager.h"
#include "tests/app/localisation/localisation_test_world.h"

namespace qv::apptest {
namespace {

using app::LocalizeManager;

// Looks words up both by the current language, which each case sets through the fixture's
// settings, and by a language passed in, and expects the same meaning from both. The manager is
// filled while its object is inactive, so it has its database and fonts before it starts.
class LocalizeManagerTest : public LocalisationTest {
protected:
    LocalizeManagerTest() {
        GameObject* o = inactive("Localize");
        localize = o->AddComponent<LocalizeManager>();
        localize->database = makeDatabase();
        // Arabic and English have fonts of their own here; Indonesian and Urdu get the first
        // entry, fontDefault.
        localize->fontsLanguage = {fontDefault, fontArabic, fontEnglish};
        o->SetActive(true);
    }
    LocalizeManager* localize;
};

TEST_F(LocalizeManagerTest, LookupLogsTheWordAndShapesArabicAndUrduWithoutDiacritics) {
    const struct {
        Languages language;
        std::string yes;
        std::shared_ptr<const text::Font> font;
    } cases[] = {{Languages::Arabic, dropped(kArabicYes), fontArabic},
                 {Languages::English, "Yes", fontEnglish},
                 {Languages::Indonesian, "Ya", fontDefault},
                 {Languages::Urdu, dropped(kUrduYes), fontDefault}};
    for (const auto& c : cases) {
        setLanguage(c.language);
        log::Capture cap;
        EXPECT_EQ(LocalizeManager::instance->GetMeaning("Yes_Text"), c.yes);
        EXPECT_TRUE(cap.contains("wordYes_Text"));
        EXPECT_EQ(localize->GetFont(), c.font);
        EXPECT_EQ(localize->GetMeaning("Yes_Text", c.language), c.yes);
    }
    log::Capture cap;
    EXPECT_EQ(localize->GetMeaning("Missing_Text"), "Missing_Text");
    ASSERT_FALSE(cap.lines().empty());
    // A miss returns the key itself, but the log line ends after "word", with no key behind it.
    EXPECT_EQ(cap.lines().back().text, "word");
    EXPECT_EQ(localize->ArabicText(kUrduYes), dropped(kUrduYes));
    // With English named, even Arabic text comes back untouched, harakat included.
    EXPECT_EQ(localize->ArabicTranslation(kArabicYes, Languages::English), kArabicYes);
}

}  // namespace
}  // namespace qv::apptest
