// The word database file as the authoring command reads and writes it, and the command's two
// jobs. Leans on the app's LanguageDatabase and Translate, run in a world of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::words {

struct Entry {
    std::string key;
    std::int64_t codes = 0;  // bit i: LanguageCodes i
};

struct Request {
    std::string host;
    std::string from = "ar";
    std::string file;    // empty: the data root's assets/LanguageDatabase.json
    std::string caFile;  // a certificate to trust instead of the system's
    std::vector<Entry> entries;
};

// "KEY:en,id" each; the key is everything before the last ':'.
bool parseEntries(const std::vector<std::string>& texts, std::vector<Entry>& out, std::string& why);
// One KEY:CODES a line; blank lines and lines starting with '#' are skipped.
bool readList(const std::string& path, std::vector<std::string>& out, std::string& why);

// Exit status: 0 when every key is done, 1 when the run stopped (a failure, Ctrl-C) or the file
// cannot be used.
int translate(const Request& request);
// Exit status: 0 when every key has its four meanings, 1 when some lack one (listed).
int check(const Request& request);

}  // namespace qv::words
