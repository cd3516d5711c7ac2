// Errors with places, file loading, and the shape checks of data objects.
#include "engine/assets/data_source.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/data_root.h"

namespace qv::assets {

// Loads JSON files and checks the shape of their objects, reporting each problem by throwing a
// DataError. The failAt functions put the file, line, column and JSON path before the message and
// end in fail, which does not return, so the checks can hand back plain references without a null
// case. Unknown keys also get a suggestion, found by comparing spellings.
void fail(std::string message) {
    throw DataError{std::move(message)};
}

static std::string place(const SourceFile& file, int line, int column) {
    return file.display + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

void failAt(const SourceFile& file, const JsonValue& at, const std::string& jsonPath, const std::string& what) {
    fail(place(file, at.line, at.column) + jsonPath + ": " + what);
}

// Points at the key itself rather than its value, for errors where the name is what is wrong.
void failAtKey(const SourceFile& file, const JsonMember& key, const std::string& jsonPath, const std::string& what) {
    fail(place(file, key.line, key.column) + jsonPath + ": " + what);
}

std::shared_ptr<const SourceFile> loadSourceFile(const std::string& fullPath) {
    auto file = std::make_shared<SourceFile>();
    file->fullPath = fullPath;
    file->display = displayPath(fullPath);
    const JsonLimits limits;
    std::string text, error;
    // The message already begins with the file's display name, so no place is added; a parse error
    // below has a line and column to give.
    if (!readDataFile(fullPath, limits.maxBytes, text, error)) fail(error);
    JsonError je;
    if (!parseJson(text, file->root, je, limits)) fail(place(*file, je.line, je.column) + je.message);
    return file;
}

static const char* kindName(JsonKind k) {
    switch (k) {
        case JsonKind::Null:
            return "null";
        case JsonKind::Bool:
            return "true or false";
        case JsonKind::Number:
            return "a number";
        case JsonKind::String:
            return "a string";
        case JsonKind::Array:
            return "an array";
        case JsonKind::Object:
            return "an object";
    }
    return "a value";
}

// Returns its own argument, so a check can wrap a lookup such as requireKey in one expression. The
// reference is good only while the parsed file lives.
const JsonValue& expectKind(const SourceFile& file, const JsonValue& j, const std::string& jsonPath, JsonKind kind,
                            std::string_view what) {
    if (j.kind != kind)
        failAt(file, j, jsonPath,
               "expected " + std::string(kindName(kind)) + " for " + std::string(what) + ", found " + describeJson(j));
    return j;
}

// Stops at the first unknown key. A value without members passes, so check with expectKind first
// that it is an object.
void checkKeys(const SourceFile& file, const JsonValue& j, const std::string& jsonPath,
               std::initializer_list<std::string_view> allowed, std::string_view what) {
    for (const JsonMember& m : j.members) {
        if (std::find(allowed.begin(), allowed.end(), m.key) != allowed.end()) continue;
        std::vector<std::string> names(allowed.begin(), allowed.end());
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        failAtKey(file, m, jsonPath + jsonPathKey(m.key),
                  "unknown key \"" + m.key + "\" in " + std::string(what) + " (expected " + list + ")" +
                      didYouMean(m.key, names));
    }
}

const JsonValue& requireKey(const SourceFile& file, const JsonValue& j, const std::string& jsonPath,
                            std::string_view key, std::string_view what) {
    const JsonValue* v = j.find(key);
    if (!v) failAt(file, j, jsonPath, std::string(what) + " needs the key \"" + std::string(key) + "\"");
    return *v;
}

// Counts the single-letter insertions, deletions and replacements between two names, ignoring
// case. One row is enough: before it is overwritten, row[j] holds the distance for one letter less
// of a, and diag keeps the value up and to the left. Swapped letters count as two, so "tyep" is 2
// away from "type".
static std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string closestName(std::string_view wrong, const std::vector<std::string>& candidates) {
    // Long hostile keys would make this quadratic per candidate; such keys are no typos anyway.
    if (wrong.size() > 64) return "";
    std::string best;
    // One more than the largest distance accepted, since the test below is strict: a 4-letter name
    // allows 2 edits, a 12-letter name 4. Between equally close candidates the earlier one wins.
    std::size_t bestDistance = std::max<std::size_t>(2, wrong.size() / 3) + 1;
    for (const std::string& c : candidates) {
        if (c.size() > 64) continue;
        const std::size_t d = editDistance(wrong, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// Gives an empty string when nothing is close, so callers can append the result without a test.
std::string didYouMean(std::string_view wrong, const std::vector<std::string>& candidates) {
    const std::string c = closestName(wrong, candidates);
    return c.empty() ? "" : " (did you mean " + c + "?)";
}

}  // namespace qv::assets
