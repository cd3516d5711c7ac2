// Reading the content sources, and the spelling rules of Arabic-script text (the same rules as
// tools/script_rules.py, which checks them when the data is written).
#include "tests/app/content/content_files.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace qv::apptest::content {
namespace {

// Blank lines inside the text are kept, so index + 1 is the line number in the file; a newline at
// the very end adds no extra line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Only a '#' in the first column makes a note; after a space it is ordinary text.
bool isNote(const std::string& line) {
    return line.empty() || line[0] == '#';
}

// Turns the two characters backslash and n, which let a meaning with several lines sit in one
// table cell, into one real line break. The search resumes at the break just written, which cannot
// match again.
std::string unescapeLineBreaks(std::string s) {
    for (std::size_t at = 0; (at = s.find("\\n", at)) != std::string::npos;) s.replace(at, 2, "\n");
    return s;
}

// UTF-8 decoding of the code points of a text that the tests already know to be valid.
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        // Where char is signed, a lead byte would be negative and pass for ASCII in the test
        // below; the cast prevents that.
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. U+06A9 is DA A9: DA & 1F = 1A, shifted by 6 gives 680, and the low six
        // bits of A9 (29) make 6A9.
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Tests whole Unicode blocks, so Arabic punctuation and digits count as well as letters; an Arabic
// comma in an English text is therefore caught too.
bool isArabicScript(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

// An inclusive range of code points, with first equal to last for a single one; `why` is the text
// spellingFaults reports.
struct Forbidden {
    char32_t first, last;
    const char* why;
};

// Urdu has its own kaf, yeh and heh; the Arabic look-alikes render wrong in Urdu (most visibly
// at word ends) and break search. Quoted duas in Urdu text are written in Urdu letters too.
const std::vector<Forbidden> kUrdu = {
    {0x0643, 0x0643, "Arabic kaf (Urdu writes U+06A9)"},
    {0x064A, 0x064A, "Arabic yeh (Urdu writes U+06CC or U+06D2)"},
    {0x0649, 0x0649, "alef maksura (Urdu writes U+06CC)"},
    {0x0647, 0x0647, "Arabic heh (Urdu writes U+06C1, or U+06BE in aspirates)"},
    {0x0629, 0x0629, "teh marbuta (Urdu writes U+06C3 or U+06C1)"},
    {0x0660, 0x0669, "Arabic-Indic digit (Urdu writes U+06F0-U+06F9)"},
    {'.', '.', "Latin full stop (Urdu writes U+06D4)"},
    {',', ',', "Latin comma (U+060C)"},
    {'?', '?', "Latin question mark (U+061F)"},
    {';', ';', "Latin semicolon (U+061B)"},
};
// The letter rules mirror those for Urdu, but '.' is not listed: Arabic text may end a sentence
// with the Latin full stop.
const std::vector<Forbidden> kArabic = {
    {0x06A9, 0x06A9, "Urdu kaf (Arabic writes U+0643)"},
    {0x06CC, 0x06CC, "Urdu yeh (Arabic writes U+064A or U+0649)"},
    {0x06D2, 0x06D2, "Urdu yeh barree"},
    {0x06C1, 0x06C1, "Urdu heh goal (Arabic writes U+0647)"},
    {0x06BE, 0x06BE, "Urdu do-chashmi heh (Arabic writes U+0647)"},
    {0x06C3, 0x06C3, "Urdu teh marbuta goal (Arabic writes U+0629)"},
    {0x06F0, 0x06F9, "Urdu digit"},
    {',', ',', "Latin comma (U+060C)"},
    {'?', '?', "Latin question mark (U+061F)"},
    {';', ';', "Latin semicolon (U+061B)"},
};

}  // namespace

// Rooted at the compile-time source directory, not at the data root the app uses, so setDataRoot
// does not affect it.
std::string sourcePath(std::string_view relative) {
    return std::string(QV_SOURCE_DIR) + "/" + std::string(relative);
}

// Throws when the file cannot be opened, so a missing source fails the test instead of passing as
// an empty text. Binary mode keeps the bytes as they are.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json readJson(std::string_view relative) {
    return nlohmann::json::parse(readFile(sourcePath(relative)));
}

// Gives one row per line that is not a note, in file order; duplicate keys are not merged.
std::vector<WordRow> readWordTable() {
    std::vector<WordRow> rows;
    const auto all = lines(readFile(sourcePath("tools/words/words.tsv")));
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (isNote(all[i])) continue;
        std::vector<std::string> cells;
        std::istringstream in(all[i]);
        for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
        // getline yields no cell after a final tab, so a row whose last meaning is empty has 4
        // cells and is refused, while an empty meaning in the middle still counts as a cell.
        if (cells.size() != 1 + kUiLanguages.size())
            throw std::runtime_error("words.tsv line " + std::to_string(i + 1) + ": expected 5 cells");
        // The line number is kept for messages and counts the skipped notes as well.
        WordRow row{cells[0], {}, static_cast<int>(i + 1)};
        // Cell 0 is the key, so meaning k comes from cell k + 1, and the columns must stand in the
        // order of kUiLanguages.
        for (std::size_t k = 0; k < kUiLanguages.size(); ++k) row.meanings[k] = unescapeLineBreaks(cells[k + 1]);
        rows.push_back(std::move(row));
    }
    return rows;
}

// A key counts only when each UI language has a meaning that is not empty; further languages
// neither help nor harm. Missing JSON members throw through at().
std::set<std::string> databaseKeysWithFourMeanings() {
    std::set<std::string> keys;
    const nlohmann::json asset = readJson("data/assets/LanguageDatabase.json");
    for (const auto& word : asset.at("fields").at("database")) {
        // A set, so two meanings for the same language cannot stand in for a missing one.
        std::set<std::string> languages;
        for (const auto& t : word.at("wordTranslation"))
            if (!t.at("meaning").get<std::string>().empty()) languages.insert(t.at("country").get<std::string>());
        bool all = true;
        for (std::string_view language : kUiLanguages) all = all && languages.count(std::string(language));
        if (all) keys.insert(word.at("word").get<std::string>());
    }
    return keys;
}

std::vector<std::string> readCodeKeys() {
    std::vector<std::string> keys;
    for (const std::string& line : lines(readFile(sourcePath("tools/words/code_keys.txt"))))
        if (!isNote(line)) keys.push_back(line);
    return keys;
}

std::vector<std::string> readLabelKeys() {
    // Takes the backquoted text of a table row's first cell; heading and separator rows have no
    // backquotes there and do not match.
    static const std::regex row(R"(^\|\s*`([^`]+)`\s*\|)");
    std::vector<std::string> keys;
    for (const std::string& line : lines(readFile(sourcePath("docs/ui-labels.md"))))
        if (std::smatch m; std::regex_search(line, m, row)) keys.push_back(m[1]);
    return keys;
}

// The section number equals its index in the result, so entry i can be matched with clip i. Text
// before the first heading is ignored.
std::vector<std::string> readGuideSections(std::string_view folder) {
    static const std::regex heading(R"(^==\s*(\d+))");
    std::vector<std::string> sections;
    for (const std::string& line : lines(readFile(sourcePath("tools/guide_texts/" + std::string(folder) + ".txt")))) {
        if (isNote(line)) continue;
        if (std::smatch m; std::regex_search(line, m, heading)) {
            // The next number must equal the count so far, starting from 0, so a gap, repeat or
            // swap throws. Leading zeros do not matter: "== 02" is 2.
            if (std::stoul(m[1]) != sections.size())
                throw std::runtime_error("guide text " + std::string(folder) + ": sections out of order at " + line);
            // Opened empty, so a heading with no text under it still counts as a section.
            sections.emplace_back();
        } else if (!sections.empty()) {
            sections.back() += (sections.back().empty() ? "" : " ") + line;
        }
    }
    return sections;
}

// An empty result means no fault. Languages go by English name, and any name other than "Urdu" or
// "Arabic" is held to the Latin-script rule.
std::vector<std::string> spellingFaults(std::string_view language, std::string_view text) {
    const std::vector<char32_t> cps = codePoints(text);
    std::vector<std::string> faults;
    const std::vector<Forbidden>* rules = language == "Urdu" ? &kUrdu : language == "Arabic" ? &kArabic : nullptr;
    if (rules) {
        for (const Forbidden& f : *rules)
            for (char32_t c : cps)
                if (c >= f.first && c <= f.last) {
                    faults.emplace_back(f.why);
                    // One report per rule, however often it is broken: an Urdu text with three
                    // Arabic kafs and a Latin comma gives two faults, in table order.
                    break;
                }
        // Catches a text left in another script, which could break none of the rules above; an
        // empty text is reported here as well.
        bool anyArabic = false;
        for (char32_t c : cps) anyArabic = anyArabic || isArabicScript(c);
        if (!anyArabic) faults.emplace_back("no Arabic-script letter at all");
    } else {
        for (char32_t c : cps)
            if (isArabicScript(c)) {
                faults.emplace_back("an Arabic-script letter in a Latin-script language");
                break;
            }
    }
    return faults;
}

}  // namespace qv::apptest::content
