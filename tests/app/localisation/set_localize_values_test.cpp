// Pasting lines into the word database: at most 64, never past the entries that exist.
#include <gtest/gtest.h>

#include "app/localisation/SetLocalizeValues.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {
namespace {

using app::SetLocalizeValues;
using app::LanguageTranslator::LanguageDatabase;
using app::LanguageTranslator::Word;

// Builds a word database filled with "old" and a text of numbered lines, then checks which entries
// the component overwrites. Set writes line i into the key of entry i, and SetCloumenText writes
// it into the meaning at position Index of entry i. Whatever still reads "old" shows where the
// writing stopped.
class SetLocalizeValuesTest : public AppWorldTest {
protected:
    // `entries` words "old" with `translations` meanings "old" each, and `lines` pasted lines.
    SetLocalizeValues* paste(std::size_t entries, std::size_t translations, int lines) {
        auto db = std::make_shared<LanguageDatabase>();
        db->database.assign(entries, Word{"old", {}});
        for (Word& w : db->database) w.wordTranslation.assign(translations, {app::Languages::Arabic, "old"});
        GameObject* o = inactive("Authoring");
        auto* pasted = o->AddComponent<ui::Text>();
        std::string text;
        // Line breaks go between lines only, so n lines give n - 1 breaks and no empty last line.
        for (int i = 0; i < lines; ++i) text += (i ? "\n" : "") + std::string("line") + std::to_string(i);
        pasted->setText(text);
        auto* s = o->AddComponent<SetLocalizeValues>();
        s->db = db;
        s->AllText = Ref<ui::Text>(pasted);
        o->SetActive(true);
        return s;
    }
};

TEST_F(SetLocalizeValuesTest, SeventyPastedLinesWriteTheFirstSixtyFourKeysOnly) {
    SetLocalizeValues* s = paste(70, 1, 70);
    s->Set();
    for (std::size_t i = 0; i < 70; ++i)
        EXPECT_EQ(s->db->database[i].word, i < 64 ? "line" + std::to_string(i) : "old") << i;
    EXPECT_EQ(s->Fulltext.substr(0, 11), "line0\nline1");
}

TEST_F(SetLocalizeValuesTest, WritingStopsAtTheFirstLineWithoutAnEntry) {
    SetLocalizeValues* s = paste(3, 2, 5);
    s->Set();
    EXPECT_EQ(s->db->database.size(), 3u);
    EXPECT_EQ(s->db->database[2].word, "line2");

    // Entry 1 is cut to one meaning, so position 1 exists in entries 0 and 2 but not in entry 1.
    // The write ends there instead of skipping it, which leaves entry 2 as it was.
    s = paste(3, 2, 3);
    s->db->database[1].wordTranslation.resize(1);
    s->Index = 1;
    s->SetCloumenText();
    EXPECT_EQ(s->db->database[0].wordTranslation[1].meaning, "line0");
    EXPECT_EQ(s->db->database[2].wordTranslation[1].meaning, "old");  // stopped at entry 1
    s->Index = -1;
    s->SetCloumenText();  // no entry -1 anywhere: nothing written, nothing broken
}

TEST_F(SetLocalizeValuesTest, RemoveSpaceStripsThePastedText) {
    SetLocalizeValues* s = paste(1, 1, 1);
    s->AllText->setText("Yes _Text\nNo_ Text");
    s->RemoveSpace();
    EXPECT_EQ(s->AllText->text(), "Yes_Text\nNo_Text");
    // Fulltext holds the text as it was before the spaces went; the line break survives in both.
    EXPECT_EQ(s->Fulltext, "Yes _Text\nNo_ Text");
}

}  // namespace
}  // namespace qv::apptest
