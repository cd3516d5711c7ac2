// The word database as shipped: every key that code or a label asks for has a meaning in each
// UI language, the asset loads through the app's own loader and says what its source table says,
// and Arabic-script text is spelled with the letters of its own language.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/localisation/LanguageDatabase.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "tests/app/content/content_files.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest::content {
namespace {

using app::Languages;
using app::LanguageTranslator::LanguageDatabase;

constexpr std::array<Languages, 4> kLanguageValues = {Languages::Arabic, Languages::English, Languages::Indonesian,
                                                      Languages::Urdu};

// key -> language -> meanings found (more than one is a fault too).
std::map<std::string, std::map<std::string, std::vector<std::string>>> shippedMeanings() {
    std::map<std::string, std::map<std::string, std::vector<std::string>>> out;
    const nlohmann::json asset = readJson("data/assets/LanguageDatabase.json");
    for (const auto& word : asset.at("fields").at("database")) {
        auto& byLanguage = out[word.at("word").get<std::string>()];
        for (const auto& t : word.at("wordTranslation"))
            byLanguage[t.at("country").get<std::string>()].push_back(t.at("meaning").get<std::string>());
    }
    return out;
}

bool trimmed(const std::string& s) {
    return !s.empty() && s.find_first_not_of(" \t\n") == 0 && s.find_last_not_of(" \t\n") == s.size() - 1;
}

TEST(WordDatabase, EveryKeyThatCodeOrALabelAsksForHasOneMeaningInEachUiLanguage) {
    const std::vector<std::string> codeKeys = readCodeKeys();
    const std::vector<std::string> labelKeys = readLabelKeys();
    // The readers themselves: a list that parses to nothing would pass every check below.
    ASSERT_NE(std::find(codeKeys.begin(), codeKeys.end(), "Congratulation _Text"), codeKeys.end());
    ASSERT_GT(labelKeys.size(), 50u);

    const auto shipped = shippedMeanings();
    std::vector<std::string> wanted = codeKeys;
    wanted.insert(wanted.end(), labelKeys.begin(), labelKeys.end());
    for (const std::string& key : wanted) {
        const auto found = shipped.find(key);
        if (found == shipped.end()) {
            ADD_FAILURE() << "\"" << key << "\" is not in the word database";
            continue;
        }
        for (std::string_view language : kUiLanguages) {
            const auto meanings = found->second.find(std::string(language));
            if (meanings == found->second.end()) {
                ADD_FAILURE() << "\"" << key << "\" has no " << language << " meaning";
                continue;
            }
            EXPECT_EQ(meanings->second.size(), 1u) << "\"" << key << "\" has several " << language << " meanings";
            EXPECT_TRUE(trimmed(meanings->second.front()))
                << "\"" << key << "\", " << language << ": empty or with spaces at its ends";
        }
    }
}

TEST(WordDatabase, LoadsThroughTheAppsLoaderAndSaysWhatItsSourceTableSays) {
    registerAllTypes();
    assets::setDataRoot(sourcePath("data"));
    assets::clearAssetCache();
    log::Capture cap;
    const std::shared_ptr<LanguageDatabase> db = Resources::Load<LanguageDatabase>(LanguageDatabase::kAssetPath);
    assets::setDataRoot("");
    assets::clearAssetCache();
    ASSERT_NE(db, nullptr) << "the asset does not load; is it out of date? run tools/make_word_database.py";
    EXPECT_FALSE(cap.contains("data is Null"));
    EXPECT_TRUE(db->data.empty()) << "nothing should wait for machine translation";

    const std::vector<WordRow> rows = readWordTable();
    ASSERT_EQ(db->database.size(), rows.size()) << "run tools/make_word_database.py";
    std::set<std::string> keys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WordRow& row = rows[i];
        EXPECT_TRUE(keys.insert(row.key).second) << "words.tsv line " << row.line << ": \"" << row.key << "\" repeats";
        // Same order too: the lookup takes the first match, so order is part of the data.
        ASSERT_EQ(db->database[i].word, row.key) << "run tools/make_word_database.py";
        for (std::size_t k = 0; k < kLanguageValues.size(); ++k) {
            const auto* t = db->database[i].translationIn(kLanguageValues[k]);
            ASSERT_NE(t, nullptr) << row.key;
            EXPECT_EQ(t->meaning, row.meanings[k])
                << row.key << ", " << kUiLanguages[k] << ": run tools/make_word_database.py";
        }
    }
}

// The rules themselves, on words that Urdu and Arabic share in look but not in letters.
TEST(ScriptSpelling, TellsUrduLettersFromTheirArabicLookAlikes) {
    const struct {
        std::string_view language, text;
        bool fine;
    } cases[] = {
        {"Urdu", "کیا یہ ریکارڈنگ حذف کر دی جائے؟", true},
        {"Urdu", "كيا", false},        // Arabic kaf and yeh
        {"Urdu", "اللہ اکبر", true},   // heh goal
        {"Urdu", "الله", false},       // Arabic heh at the word's end
        {"Urdu", "پھر دیکھیں", true},  // do-chashmi heh in aspirates
        {"Urdu", "عمرۃً", true},        // Urdu teh marbuta in an Arabic word
        {"Urdu", "عمرة", false},
        {"Urdu", "علیٰ", true},
        {"Urdu", "على", false},  // alef maksura
        {"Urdu", "سات چکر۔", true},
        {"Urdu", "سات چکر.", false},  // Latin full stop
        {"Urdu", "۷ چکر", true},
        {"Urdu", "٧ چکر", false},  // Arabic-Indic digit
        {"Arabic", "هل تريد حذف هذا التسجيل؟", true},
        {"Arabic", "هل تريد حذف هذا التسجيل?", false},
        {"Arabic", "کعبه", false},  // Urdu kaf
        {"Arabic", "الكعبة، والحجر الأسود.", true},
        {"Arabic", "Yes", false},
        {"English", "Tawaf", true},
        {"English", "Tawaf (طواف)", false},
        {"Indonesian", "Ka'bah", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spellingFaults(c.language, c.text).empty(), c.fine) << c.language << ": " << c.text;
}

TEST(ScriptSpelling, EveryMeaningAndGuideTextIsSpelledInItsOwnLanguage) {
    for (const WordRow& row : readWordTable()) {
        // A text that is the same in all four columns is a name in its own script (the language
        // buttons), not writing in each language.
        if (std::set<std::string>(row.meanings.begin(), row.meanings.end()).size() == 1) continue;
        for (std::size_t k = 0; k < kUiLanguages.size(); ++k)
            for (const std::string& fault : spellingFaults(kUiLanguages[k], row.meanings[k]))
                ADD_FAILURE() << "words.tsv line " << row.line << ", " << row.key << ", " << kUiLanguages[k] << ": "
                              << fault;
    }
    const std::pair<std::string_view, std::string_view> guides[] = {
        {"ar", "Arabic"}, {"en", "English"}, {"id", "Indonesian"}, {"ur", "Urdu"}};
    for (const auto& [folder, language] : guides) {
        const std::vector<std::string> sections = readGuideSections(folder);
        for (std::size_t i = 0; i < sections.size(); ++i)
            for (const std::string& fault : spellingFaults(language, sections[i]))
                ADD_FAILURE() << "tools/guide_texts/" << folder << ".txt, section " << i << ": " << fault;
    }
}

}  // namespace
}  // namespace qv::apptest::content
