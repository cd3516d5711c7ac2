// Lookups by key and language, shaping by language, fonts by language, and the word database
// loaded from its data asset on first use.
#include <gtest/gtest.h>

#include "app/localisation/LanguageCodes.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/scenario/harness.h"
#include "tests/app/localisation/localisation_test_world.h"

namespace qv::apptest {
namespace {

using app::LanguageTranslator::LanguageDatabase;

// Sets a language, asks the manager and compares with text built by dropped() and kept(), the two
// ways of shaping: Arabic expects the first and Urdu the second. English and Indonesian meanings
// are expected as they are stored.
class LanguageManagerTest : public LocalisationTest {};

TEST_F(LanguageManagerTest, GetMeaningFollowsTheCurrentLanguageAndShapesOnlyRightToLeftText) {
    // These two checks guard the samples themselves. If shaping left the Arabic word as it was, or
    // both ways gave the same Urdu word, the table below could not tell a right answer from a
    // wrong one.
    ASSERT_NE(dropped(kArabicYes), kArabicYes);
    ASSERT_NE(kept(kUrduYes), dropped(kUrduYes));
    const struct {
        Languages language;
        std::string yes;
        std::string no;  // "No_Text" has no Indonesian or Urdu meaning
    } cases[] = {
        {Languages::Arabic, dropped(kArabicYes), dropped("لا")},
        {Languages::English, "Yes", "No"},
        {Languages::Indonesian, "Ya", "No_Text"},
        {Languages::Urdu, kept(kUrduYes), "No_Text"},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        auto* m = app::Singleton<LanguageManager>::instance();
        // Changing the language must not replace the manager that the singleton hands out.
        ASSERT_EQ(m, manager);
        EXPECT_EQ(m->GetMeaning("Yes_Text"), c.yes) << static_cast<int>(c.language);
        EXPECT_EQ(m->GetMeaning("No_Text"), c.no) << static_cast<int>(c.language);
        // The key comparison is exact.
        EXPECT_EQ(m->GetMeaning("yes_text"), "yes_text");
        // Keys are not trimmed either; an unknown key comes back as it was given, trailing space
        // included.
        EXPECT_EQ(m->GetMeaning("Yes_Text "), "Yes_Text ");
    }
}

TEST_F(LanguageManagerTest, GetMeaningWithFixAndAnExplicitLanguage) {
    setLanguage(Languages::English);
    // The language argument wins over the current one, which is English here.
    EXPECT_EQ(manager->GetMeaning("Yes_Text", Languages::Arabic), dropped(kArabicYes));
    EXPECT_EQ(manager->GetMeaning("Yes_Text", Languages::Urdu), kept(kUrduYes));
    // A language for which the word has no meaning falls back to the key.
    EXPECT_EQ(manager->GetMeaning("Yes_Text", Languages::French), "Yes_Text");
    setLanguage(Languages::Arabic);
    EXPECT_EQ(manager->GetMeaningWithFix("Yes_Text"), kArabicYes);  // raw, for self-shaping labels
    EXPECT_EQ(manager->GetMeaningWithFix("Missing_Text"), "Missing_Text");
}

TEST_F(LanguageManagerTest, ShapingOperationsByLanguage) {
    // The number matters: digits are what most plainly separate the two shapings, as the checks
    // below show.
    const std::string line = kArabicYes + " 12";
    const std::string raw = line, drop = dropped(line), keep = kept(line);
    ASSERT_NE(drop, keep);
    ASSERT_NE(drop, raw);
    ASSERT_EQ(drop, dropped(kArabicYes) + " ١٢") << "Arabic writes Arabic-Indic digits";
    ASSERT_EQ(keep, kArabicYes + " ۱۲") << "Urdu writes its own";
    const struct {
        Languages language;
        std::string translation, instructions, quiz;
    } cases[] = {
        {Languages::Arabic, drop, drop, drop},
        {Languages::English, raw, drop, raw},
        {Languages::Indonesian, raw, drop, raw},
        {Languages::Urdu, keep, keep, keep},
    };
    // Instructions are shaped in all four languages, even English and Indonesian, while the
    // translation and quiz calls leave the line raw in those two.
    for (const auto& c : cases) {
        setLanguage(c.language);
        const int n = static_cast<int>(c.language);
        // This call is told the language; the two after it take no language and rely on the one
        // just set.
        EXPECT_EQ(manager->ArabicTranslation(line, c.language), c.translation) << n;
        EXPECT_EQ(manager->ArabicTextInstructions(line), c.instructions) << n;
        EXPECT_EQ(manager->ArabicTranslationQuiz(line), c.quiz) << n;
    }
    // The current language is still Urdu from the last case, so a raw result shows that the
    // argument decides.
    EXPECT_EQ(manager->ArabicTranslation(line, Languages::Turkish), raw);
    // Lines are shaped one by one and joined again with the line separator.
    const std::string twoLines = kArabicYes + "\n" + kUrduYes;
    // The Urdu line is shaped the Arabic way too, because the language asked for governs the whole
    // text and not each line.
    EXPECT_EQ(manager->ArabicTranslation(twoLines, Languages::Arabic), dropped(kArabicYes) + "\n" + dropped(kUrduYes));
}

TEST_F(LanguageManagerTest, GetFontByLanguageWithIndonesianOnTheDefaultFont) {
    const struct {
        Languages language;
        std::shared_ptr<const text::Font> font;
    } cases[] = {{Languages::Arabic, fontArabic},
                 {Languages::English, fontEnglish},
                 {Languages::Indonesian, fontDefault},
                 {Languages::Urdu, fontUrdue}};
    for (const auto& c : cases) {
        setLanguage(c.language);
        // Compares pointers: the manager must hand out the very font object it was given.
        EXPECT_EQ(manager->GetFont(), c.font) << static_cast<int>(c.language);
    }
}

TEST_F(LanguageManagerTest, ScenariosReachTheManagerByItsClassName) {
    setLanguage(Languages::English);
    scenario::Harness h(world);
    const scenario::Reading id = h.read("LanguageManager.InstanceID");
    ASSERT_TRUE(id) << id.message;
    // The reading comes back as text, so the id is turned into a string to compare.
    EXPECT_EQ(id.value.s, std::to_string(manager->instanceId()));
    EXPECT_TRUE(h.call("LanguageManager.GetMeaning", {"Yes_Text"}));
    // With a second argument the call must reach the form that takes a language, named here by its
    // enum member. Only the success of the call is checked, not the meaning it returns.
    EXPECT_TRUE(h.call("LanguageManager.GetMeaning", {"Yes_Text", scenario::Literal::member("Urdu")}));
}

// The word database comes from data/assets when the scene left it empty.
class WordDatabaseAssetTest : public LocalisationTest {
protected:
    // Drops the database the fixture supplied, so that the first lookup has to load one.
    WordDatabaseAssetTest() { manager->database.reset(); }
    // The data root and the asset cache outlive the test, so both are put back to keep the fixture
    // folders from leaking into later tests.
    ~WordDatabaseAssetTest() override {
        assets::setDataRoot("");
        assets::clearAssetCache();
    }
    void useDataRoot(const std::string& folder) {
        assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/app/localisation/" + folder);
        // Without this an asset cached under the previous root could be served instead of the one
        // in the new folder.
        assets::clearAssetCache();
    }
};

TEST_F(WordDatabaseAssetTest, LoadedOnceOnFirstUseAndKeptForTheRun) {
    useDataRoot("database");
    setLanguage(Languages::Arabic);
    // This lookup is the first use and so triggers the load; the language database is still null
    // until then.
    EXPECT_EQ(manager->GetMeaning("Yes_Text"), dropped(kArabicYes));
    const std::shared_ptr<LanguageDatabase> loaded = manager->database;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->sourceLanguage, Languages::English);
    manager->GetMeaning("No_Text");
    // The same pointer after another lookup means that the data was not loaded a second time.
    EXPECT_EQ(manager->Database(), loaded);
}

TEST_F(WordDatabaseAssetTest, AFileWithoutBothListsGetsEmptyListsAndSaysSo) {
    useDataRoot("no_lists");
    // Opened before the first lookup, because the message is logged during the load.
    log::Capture cap;
    setLanguage(Languages::English);
    EXPECT_EQ(manager->GetMeaning("Yes_Text"), "Yes_Text");
    // A file without lists still yields a database object, just an empty one, so lookups fall back
    // to the key rather than fail.
    ASSERT_NE(manager->database, nullptr);
    EXPECT_TRUE(manager->database->GetDB().empty());
    EXPECT_TRUE(manager->database->GetList().empty());
    EXPECT_TRUE(cap.contains("data is Null"));
}

TEST_F(WordDatabaseAssetTest, AMissingAssetShowsTheKeysAndIsReported) {
    useDataRoot("nowhere");
    log::Capture cap;
    // With no database at all, both lookups still answer with the key, and the error names the
    // type that could not be loaded.
    EXPECT_EQ(manager->GetMeaning("Yes_Text"), "Yes_Text");
    EXPECT_EQ(manager->GetMeaningWithFix("Yes_Text"), "Yes_Text");
    EXPECT_TRUE(cap.containsError("LanguageDatabase"));
}

// Needs no world, since both functions work from the code alone. The text joins language and
// region with a hyphen, as in "zh-CN" for zh_CN, while the language ignores the region: pt_BR
// gives Portuguese.
TEST(LanguageCodes, TextAndLanguageOfEachCode) {
    using app::LanguageTranslator::LanguageCodes;
    const struct {
        LanguageCodes code;
        const char* text;
        app::Languages language;
    } cases[] = {{LanguageCodes::ar, "ar", app::Languages::Arabic},
                 {LanguageCodes::zh_CN, "zh-CN", app::Languages::Chinese},
                 {LanguageCodes::pt_BR, "pt-BR", app::Languages::Portuguese},
                 {LanguageCodes::id, "id", app::Languages::Indonesian},
                 {LanguageCodes::ur, "ur", app::Languages::Urdu}};
    for (const auto& c : cases) {
        EXPECT_EQ(app::LanguageTranslator::codeText(c.code), c.text);
        EXPECT_EQ(app::LanguageTranslator::languageOf(c.code), c.language);
    }
    // A number cast to the enum that has no text gives an empty string.
    EXPECT_EQ(app::LanguageTranslator::codeText(static_cast<LanguageCodes>(16)), "");
}

}  // namespace
}  // namespace qv::apptest
