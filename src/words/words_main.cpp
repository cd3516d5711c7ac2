// qorvath-words: the authors' command for the word database. `translate` fills keys by machine
// translation through the app's own chain (LanguageDatabase and Translate) on the real network
// client; `check` lists the keys missing a meaning in one of the four UI languages.
//
// The database file is written only when a run ends or is interrupted (Ctrl-C), and then
// atomically, so a crash in the middle leaves the file as it was; the entries done are counted
// in the file, and a re-run goes on from the first one not done.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "src/words/word_file.h"

namespace {

constexpr const char* kUsage =
    "usage: qorvath-words translate --host HOST [--from CODE] [--file DB] [--ca PEM] KEY:CODES... | --list FILE\n"
    "       qorvath-words check [--file DB]\n"
    "CODES are language codes joined by commas (en,id,zh_CN); --list reads one KEY:CODES a line.\n"
    "DB is data/assets/LanguageDatabase.json unless given. --ca trusts a certificate file (tests).\n";

int usage(const std::string& why) {
    std::fprintf(stderr, "qorvath-words: %s\n%s", why.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qv::words;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help")
        return args.empty() ? usage("say what to do") : (std::fputs(kUsage, stdout), 0);
    const std::string verb = args[0];
    Request request;
    std::vector<std::string> entries;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if ((a == "--host" || a == "--from" || a == "--file" || a == "--ca" || a == "--list") && !hasValue)
            return usage(a + " needs a value");
        if (a == "--host")
            request.host = args[++i];
        else if (a == "--from")
            request.from = args[++i];
        else if (a == "--file")
            request.file = args[++i];
        else if (a == "--ca")
            request.caFile = args[++i];
        else if (a == "--list") {
            std::string why;
            if (!readList(args[++i], entries, why)) return usage(why);
        } else if (a.rfind("--", 0) == 0)
            return usage("unknown option " + a);
        else
            entries.push_back(a);
    }
    if (verb == "check") return entries.empty() ? check(request) : usage("check takes no keys");
    if (verb != "translate") return usage("unknown command " + verb);
    if (entries.empty()) return usage("name the keys to translate (KEY:CODES or --list FILE)");
    std::string why;
    if (!parseEntries(entries, request.entries, why)) return usage(why);
    return translate(request);
}
