// What the data checkers share: a parsed file kept whole while its values are checked (so a
// message can point into it), the one error they raise, and helpers for the shape of objects.
// Every message reads "<file>:<line>:<column>: <JSON path>: <what was expected>".
//
// DataError is thrown only by the data checkers of this folder and caught at their entry
// points (the scene file loader, the data-asset loader): it never leaves the engine's loaders.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/json_document.h"

namespace qv::assets {

struct SourceFile {
    std::string fullPath;
    std::string display;  // as messages name it: "data/scenes/main.json"
    JsonValue root;
};

struct DataError {
    std::string message;
};

[[noreturn]] void fail(std::string message);
[[noreturn]] void failAt(const SourceFile& file, const JsonValue& at, const std::string& jsonPath,
                         const std::string& what);
[[noreturn]] void failAtKey(const SourceFile& file, const JsonMember& key, const std::string& jsonPath,
                            const std::string& what);

// Reads and parses a data file (size, depth and value limits of JsonLimits); throws DataError.
std::shared_ptr<const SourceFile> loadSourceFile(const std::string& fullPath);

// Requires `j` to be of `kind`; `what` says what the value is for ("the scene's objects").
const JsonValue& expectKind(const SourceFile& file, const JsonValue& j, const std::string& jsonPath, JsonKind kind,
                            std::string_view what);
// Refuses any key of the object `j` not in `allowed`, naming the closest allowed key.
void checkKeys(const SourceFile& file, const JsonValue& j, const std::string& jsonPath,
               std::initializer_list<std::string_view> allowed, std::string_view what);
// Refuses a missing key; returns the value otherwise.
const JsonValue& requireKey(const SourceFile& file, const JsonValue& j, const std::string& jsonPath,
                            std::string_view key, std::string_view what);

// The candidate closest to `wrong` by edit distance, when it is close enough to be a typo.
std::string closestName(std::string_view wrong, const std::vector<std::string>& candidates);
// " (did you mean X?)" or "".
std::string didYouMean(std::string_view wrong, const std::vector<std::string>& candidates);

}  // namespace qv::assets
