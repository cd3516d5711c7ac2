// Where the engine's data files live: the data root folder (scenes/, prefabs/, assets/, media/)
// and the guard on every path that a data file names. The root is, in order of precedence, the
// folder given to setDataRoot, the environment variable QORVATH_DATA, and the source tree's
// data/ folder (QV_SOURCE_DIR). Set at start-up or by tests; readable from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::assets {

std::string dataRoot();
// An empty folder goes back to the environment variable or the source tree.
void setDataRoot(std::string folder);

// A path that data may name: relative, parts separated by '/', none of them empty, "." or
// "..", and no backslash or NUL. Keeps a data file from reaching outside the data root.
bool isSafeDataPath(std::string_view path, std::string& why);

// Whether `path` ends in `extension` (".obj"), whatever the case of its letters.
bool hasExtension(std::string_view path, std::string_view extension);

// dataRoot()/relative. An absolute path is returned as it is.
std::string dataPath(const std::string& relative);

// How messages name a file: "data/scenes/main.json" (the data root's own folder name, then the
// path inside it) for files under the data root, the full path otherwise.
std::string displayPath(const std::string& fullPath);

// Reads a whole file, refusing anything that is not a regular file or is larger than
// maxBytes. On failure returns false with a message that starts with displayPath(fullPath).
bool readDataFile(const std::string& fullPath, std::size_t maxBytes, std::string& out, std::string& error);

}  // namespace qv::assets
