// Readers for the content sources that the content tests check against the shipped data: the
// word table (tools/words/words.tsv), the lists of keys that code and labels ask for, the guide
// texts, and the spelling rules of Arabic-script text. Paths are in the source tree, so the
// tests check what is committed, whatever data root another test has set.
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qv::apptest::content {

// The four UI languages, in the order of the word table's columns and of the UI language number.
inline constexpr std::array<std::string_view, 4> kUiLanguages = {"Arabic", "English", "Indonesian", "Urdu"};

std::string sourcePath(std::string_view relative);  // QV_SOURCE_DIR/relative
std::string readFile(const std::string& path);
nlohmann::json readJson(std::string_view relative);

struct WordRow {
    std::string key;
    std::array<std::string, 4> meanings;  // by kUiLanguages
    int line = 0;
};
std::vector<WordRow> readWordTable();

// The keys of the shipped word database (data/assets/LanguageDatabase.json) that have a meaning
// in each of the four UI languages.
std::set<std::string> databaseKeysWithFourMeanings();

// tools/words/code_keys.txt, one key a line, "#" lines skipped.
std::vector<std::string> readCodeKeys();
// The keys in backticks in the first column of the tables of docs/ui-labels.md.
std::vector<std::string> readLabelKeys();

// The sections of tools/guide_texts/<folder>.txt by voice index: the spoken lines of each.
std::vector<std::string> readGuideSections(std::string_view folder);

// The faults of `text` written in `language` (one of kUiLanguages), as readable strings: for
// Urdu the Arabic look-alike letters, Arabic-Indic digits and Latin punctuation; for Arabic the
// Urdu letters and digits and Latin commas and question marks; for English and Indonesian any
// Arabic-script letter.
std::vector<std::string> spellingFaults(std::string_view language, std::string_view text);

}  // namespace qv::apptest::content
