// The app's persistent data folder (the preference store, the user's recordings) and the
// operations that take a name from outside and may only ever touch a plain file inside it.
// Leans on file_name.h for the guard and file_ops.h for the work.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::files {

// Looks up one environment variable; empty when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// Where the data folder is: `cliDir` when given and not empty (the --data-dir option),
// else $XDG_DATA_HOME/qorvath when that is an absolute path (the XDG rule: a relative value
// is ignored), else $HOME/.local/share/qorvath. Empty when none of these is known.
std::string resolveDataFolder(const std::optional<std::string>& cliDir, const EnvLookup& env);
// The same against the process environment; without $HOME the user's home comes from the
// account database.
std::string resolveDataFolder(const std::optional<std::string>& cliDir);

// The value of "--data-dir DIR" or "--data-dir=DIR" on a command line; the option without a
// value logs an error and counts as absent.
std::optional<std::string> dataDirFromArgs(int argc, const char* const* argv);

// Creates the folder (with its parents, the folder itself private to the user as XDG asks)
// and records its absolute path as the data folder. False, with an error line, when it cannot
// be had; the previous data folder then stays.
bool initDataFolder(const std::string& folder);
// The recorded data folder; empty before initDataFolder has succeeded. Set at start-up, read
// after: not meant to change while other threads read it.
const std::string& dataFolder();

// The full path of the plain file `name` in the data folder, or empty after an error line
// when the name is not a plain file name (see isPlainFileName) or no data folder is set.
std::optional<std::string> dataPath(std::string_view name);

// The same operations as file_ops.h on names guarded as above. A refused name logs an error
// and touches nothing.
bool existsInData(std::string_view name);
bool renameInData(std::string_view from, std::string_view to);  // never replaces `to`
bool deleteInData(std::string_view name);
bool writeInData(std::string_view name, std::string_view bytes);  // atomic, as writeFileAtomic

}  // namespace qv::files
