// Moving an unreadable preference store out of the way without losing it: the evidence of
// what went wrong stays on disk, byte for byte, next to the fresh store. Leans on
// engine/files for moves that never replace.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace qv::prefs {

// Moves the store at `path` and its journal companions (-wal, -shm, -journal, which SQLite
// would otherwise replay onto a fresh store) to `path`.corrupt-YYYYMMDD-HHMMSS, with the
// local time `when`; when that name or a companion's is taken, -2, -3, ... is added. Returns
// the new path of the store, or empty with `why` set when it could not be moved.
std::optional<std::string> moveStoreAside(const std::string& path, std::time_t when, std::string* why);

}  // namespace qv::prefs
