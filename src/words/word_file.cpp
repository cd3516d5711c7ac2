// Reading and writing the word database file, and the translate and check runs.
#include "src/words/word_file.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <thread>

#include "app/localisation/LanguageCodes.h"
#include "app/localisation/LanguageDatabase.h"
#include "app/localisation/Translate.h"
#include "app/localisation/TranslationService.h"
#include "app/register_types.h"
#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/files/file_ops.h"
#include "engine/net/json_reader.h"
#include "engine/scenario/load_scene_on_start.h"
#include "engine/scene/register_types.h"
#include "engine/scene/world.h"
#include "engine/ui/register_types.h"

namespace qv::words {
namespace {

using app::Languages;
using namespace app::LanguageTranslator;

// Loads a word database from JSON, has its missing meanings fetched or checks it for gaps, and
// writes it back. translate settles the source language and the host, loads the file, adds the
// requested entries and gives the database to a Translate component in a small World; it steps
// that world until the work is finished, the component fails or SIGINT sets the interrupted flag,
// then saves. successfullDownloaded travels in the file and tells the next run where to go on.
// check loads the same way but writes nothing. parseEntries and readList turn text into entries
// and lines for their callers.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
// Indexed by the number of the Languages value, so the order must match that enum. The database
// file stores these very names: after a renaming, load would refuse files that hold the old one.
constexpr const char* kLanguageNames[] = {"Arabic",     "English", "Indonesian", "Urdu",   "Dutch",   "Chinese",
                                          "Filipino",   "French",  "German",     "Hindi",  "Italian", "Japanese",
                                          "Portuguese", "Russian", "Spanish",    "Turkish"};
// Must equal the number of names above, since languageNamed walks the table up to it.
constexpr int kLanguageCount = 16;

// Atomic because the signal handler writes it while translate's loop reads it. Nothing clears it
// again.
std::atomic<bool> interrupted{false};

std::string nameOf(Languages l) {
    return kLanguageNames[static_cast<int>(l)];
}

bool languageNamed(const std::string& name, Languages& out) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (name == kLanguageNames[i]) return out = static_cast<Languages>(i), true;
    return false;
}

// Works on its own copy of the text, so that zh_CN is compared as zh-CN. Letter case has to match,
// and out is untouched when nothing does.
bool codeNamed(std::string text, LanguageCodes& out) {
    for (char& c : text)
        if (c == '_') c = '-';
    for (int i = 0; i < kLanguageCodeCount; ++i)
        if (codeText(static_cast<LanguageCodes>(i)) == text) return out = static_cast<LanguageCodes>(i), true;
    return false;
}

std::string filePath(const Request& r) {
    return r.file.empty() ? assets::dataPath("assets/LanguageDatabase.json") : r.file;
}

// The whole file into `db`; on failure one message saying where it is wrong.
bool load(const std::string& path, LanguageDatabase& db, std::string& why) {
    const std::optional<std::string> text = files::readFile(path, kMaxFileBytes);
    if (!text) return why = "cannot read " + path, false;
    const net::JsonResult json = net::readJson(*text, path);
    if (!json) return why = json.error, false;
    // A missing key under at() or a value of the wrong type throws, and the catch below turns that
    // into one message. By then db may hold the words read so far, so after a failure callers must
    // not use or save it.
    try {
        const nlohmann::json& f = json.document->at("fields");
        for (const nlohmann::json& w : f.at("database")) {
            Word word{w.at("word").get<std::string>(), {}};
            for (const nlohmann::json& t : w.at("wordTranslation")) {
                // Arabic only fills the field until languageNamed sets the country from the file.
                WordTranslation wt{Languages::Arabic, t.at("meaning").get<std::string>()};
                if (!languageNamed(t.at("country").get<std::string>(), wt.country))
                    return why = path + ": " + word.word + " has a meaning in no language of the app", false;
                word.wordTranslation.push_back(std::move(wt));
            }
            db.database.push_back(std::move(word));
        }
        // From here on the keys of fields are optional: without them the file loads with no
        // entries, a count of 0 and English as the source.
        for (const nlohmann::json& d : f.value("data", nlohmann::json::array()))
            db.data.push_back({d.at("word").get<std::string>(), d.value("translatedTo", std::int64_t{0})});
        db.successfullDownloaded = f.value("successfullDownloaded", 0);
        if (!languageNamed(f.value("sourceLanguage", std::string("English")), db.sourceLanguage))
            return why = path + ": sourceLanguage is no language of the app", false;
    } catch (const nlohmann::json::exception& e) {
        return why = path + ": not a word database: " + e.what(), false;
    }
    return true;
}

bool save(const std::string& path, const LanguageDatabase& db) {
    nlohmann::json words = nlohmann::json::array(), data = nlohmann::json::array();
    for (const Word& w : db.database) {
        nlohmann::json meanings = nlohmann::json::array();
        for (const WordTranslation& t : w.wordTranslation)
            meanings.push_back({{"country", nameOf(t.country)}, {"meaning", t.meaning}});
        words.push_back({{"word", w.word}, {"wordTranslation", meanings}});
    }
    for (const LanguageData& d : db.data) data.push_back({{"word", d.word}, {"translatedTo", d.translatedTo}});
    // Mirrors what load reads: everything it looks for sits under fields, and it does not look at
    // version or type.
    const nlohmann::json file = {{"version", 1},
                                 {"type", "LanguageDatabase"},
                                 {"fields",
                                  {{"database", words},
                                   {"data", data},
                                   {"successfullDownloaded", db.successfullDownloaded},
                                   {"sourceLanguage", nameOf(db.sourceLanguage)}}}};
    return files::writeFileAtomic(path, file.dump(2) + "\n");
}

void registerTypesOnce() {
    registerSceneTypes();
    ui::registerTypes();
    scenario::registerTypes();
    app::registerTypes();
}

void showProgress(int done, int total) {
    constexpr int kWidth = 30;
    // Whole-number division rounds down, so the bar fills up only at the end: 5 of 8 gives 150 / 8
    // = 18 marks. A total of 0 shows a full bar instead of dividing by zero. done must lie between
    // 0 and total, or one of the two string lengths below would be negative.
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), done, total);
    std::fflush(stderr);
}

// What the run added: each new meaning, one line.
void printChanges(const std::vector<Word>& before, const std::vector<Word>& after) {
    // Holds pointers into before, which must stay unchanged while the map is in use. If a word
    // occurs twice, emplace keeps the first.
    std::map<std::string, const Word*> old;
    for (const Word& w : before) old.emplace(w.word, &w);
    for (const Word& w : after)
        for (const WordTranslation& t : w.wordTranslation) {
            // A word or language that was not there before leaves was null. A meaning whose text
            // has changed is printed as well.
            const auto it = old.find(w.word);
            const WordTranslation* was = it == old.end() ? nullptr : it->second->translationIn(t.country);
            if (!was || was->meaning != t.meaning)
                std::printf("%s [%s]: %s\n", w.word.c_str(), nameOf(t.country).c_str(), t.meaning.c_str());
        }
}

}  // namespace

bool parseEntries(const std::vector<std::string>& texts, std::vector<Entry>& out, std::string& why) {
    for (const std::string& text : texts) {
        // Splitting at the last colon lets a key contain colons itself: a:b:en gives the key a:b
        // and the code en.
        const std::size_t colon = text.rfind(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
            return why = "'" + text + "' is not KEY:CODES", false;
        Entry e{text.substr(0, colon), 0};
        std::size_t start = colon + 1;
        // The test is <= so that a trailing comma is noticed: in hi:en, the second round starts at
        // 6, the text's size, and hands the empty piece to codeNamed instead of dropping it.
        // Without the comma, start ends one past the size and the loop stops.
        while (start <= text.size()) {
            std::size_t end = text.find(',', start);
            if (end == std::string::npos) end = text.size();
            LanguageCodes code{};
            if (!codeNamed(text.substr(start, end - start), code))
                return why = "'" + text.substr(start, end - start) + "' in " + text + " is no language code", false;
            // One bit per code, at the place of its enum number: codes 1 and 3 give 2 + 8 = 10,
            // and naming a code twice changes nothing. The 1 is made 64 bits wide before the shift
            // so that high numbers fit.
            e.codes |= std::int64_t{1} << static_cast<int>(code);
            start = end + 1;
        }
        out.push_back(std::move(e));
    }
    return true;
}

bool readList(const std::string& path, std::vector<std::string>& out, std::string& why) {
    std::ifstream in(path);
    if (!in) return why = "cannot read the list " + path, false;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // Only a # in the first column marks a comment, since leading spaces are not cut.
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return true;
}

int translate(const Request& request) {
    const std::string path = filePath(request);
    LanguageCodes source{};
    if (!codeNamed(request.from, source)) {
        std::fprintf(stderr, "qorvath-words: '%s' is no language code\n", request.from.c_str());
        return 2;
    }
    std::string why;
    // Nothing is sent, and the file is not touched, without a host that may be used.
    if (!checkServiceHost(request.host.empty() ? serviceHostSetting() : request.host, why)) {
        std::fprintf(stderr, "qorvath-words: %s\n", why.c_str());
        return 2;
    }
    registerTypesOnce();
    auto db = std::make_shared<LanguageDatabase>();
    if (!load(path, *db, why)) {
        std::fprintf(stderr, "qorvath-words: %s; the file is left as it is\n", why.c_str());
        return 1;
    }
    // The same entries again resume where the last run stopped; others are added behind them.
    for (const Entry& e : request.entries) {
        // Both the key and the whole set of codes must match; the same key with one code more
        // counts as another entry.
        bool known = false;
        for (const LanguageData& d : db->data) known = known || (d.word == e.key && d.translatedTo == e.codes);
        if (!known) db->Add({e.key, e.codes});
    }
    db->sourceLanguage = languageOf(source);
    // A copy from before the run, for printChanges to compare with, since the component works on
    // the database itself.
    const std::vector<Word> before = db->database;

    // Log lines would break up the progress bar, which is redrawn in place on stderr. The errors
    // among them are printed after the loop.
    log::setEchoToStderr(false);
    World world;
    // Created inactive, so that the component has its database, host and certificate file before
    // SetActive lets it run.
    GameObject* o = world.createObject("Translator", nullptr, false);
    auto* translator = o->AddComponent<Translate>();
    translator->db = db;
    translator->host = request.host;
    translator->options.caFile = request.caFile;
    o->SetActive(true);
    world.frame(0.01f);

    std::signal(SIGINT, [](int) { interrupted = true; });
    bool finished = false;
    // Counts old entries and new ones alike, as successfullDownloaded does: a file with 5 entries
    // done and 2 just added starts at 5 of 7.
    const int total = static_cast<int>(db->data.size());
    db->Translate([&] { finished = true; });
    // No real count is -1, so the first pass draws the bar even at 0.
    int shown = -1;
    while (!finished && !translator->failed() && !interrupted) {
        if (db->successfullDownloaded != shown) showProgress(shown = db->successfullDownloaded, total);
        world.frame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // A full count also ends the loop, whether or not the callback has run.
        if (db->successfullDownloaded >= total) finished = true;
    }
    showProgress(db->successfullDownloaded, total);
    std::fputc('\n', stderr);
    for (const log::Line& l : log::linesSince(0))
        if (l.level == log::Level::Error) std::fprintf(stderr, "%s\n", l.text.c_str());
    printChanges(before, db->database);
    // Saved after a failure or an interrupt too, so the meanings fetched and the count reached are
    // there for the next run.
    if (!save(path, *db)) {
        std::fprintf(stderr, "qorvath-words: could not write %s; it is left as it was\n", path.c_str());
        return 1;
    }
    if (finished) return 0;
    std::fprintf(stderr, "qorvath-words: stopped at entry %d of %d (%s); run it again to go on from there\n",
                 db->successfullDownloaded + 1, total, interrupted ? "interrupted" : "see above");
    return 1;
}

int check(const Request& request) {
    registerTypesOnce();
    LanguageDatabase db;
    std::string why;
    if (!load(filePath(request), db, why)) {
        std::fprintf(stderr, "qorvath-words: %s\n", why.c_str());
        return 1;
    }
    int missing = 0;
    for (const Word& w : db.database) {
        std::string lacks;
        // Only these four languages are required; gaps in the others are not reported. An empty
        // meaning counts as missing.
        for (Languages l : {Languages::Arabic, Languages::English, Languages::Indonesian, Languages::Urdu}) {
            const WordTranslation* t = w.translationIn(l);
            if (!t || t->meaning.empty()) lacks += (lacks.empty() ? "" : ", ") + nameOf(l);
        }
        if (lacks.empty()) continue;
        // Counts words, not gaps: a word lacking both English and Urdu adds one and prints one
        // line.
        ++missing;
        std::printf("%s: no meaning in %s\n", w.word.c_str(), lacks.c_str());
    }
    return missing == 0 ? 0 : 1;
}

}  // namespace qv::words
