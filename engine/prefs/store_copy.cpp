// Reading a store that cannot be opened for writing: a read-only folder (where SQLite may
// not even read a WAL store whose index file is missing) or a file that another program holds
// locked. Its files are copied, as they are, into a private folder, where SQLite may replay
// the journal onto the copy as it would onto the store, and the copy is read and thrown away.
// Locks are advisory: copying the bytes waits for no one. Leans on std::filesystem.
#include "engine/prefs/store.h"
#include "engine/prefs/store_db.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace qv::prefs {
namespace {

namespace fs = std::filesystem;

struct PrivateFolder {
    std::string path;
    ~PrivateFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

}  // namespace

bool readCopy(const std::string& path, Rows& rows, std::string& why) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-prefs-copy-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        why = std::string("no private folder to copy it into: ") + std::strerror(errno);
        return false;
    }
    const PrivateFolder folder{pattern};
    const std::string copy = folder.path + "/" + kStoreFileName;
    // The index (-shm) stays behind: SQLite rebuilds it from the journal.
    for (const char* suffix : {"", "-wal", "-journal"}) {
        std::error_code ec;
        const bool present = fs::exists(path + suffix, ec);
        if (!present && *suffix) continue;
        // copy_file refuses anything but a regular file, so a pipe in the journal's place
        // cannot block the copy.
        if (!present || !fs::copy_file(path + suffix, copy + suffix, ec)) {
            why = "its " + std::string(*suffix ? suffix + 1 : "file") + " could not be copied" +
                  (ec ? ": " + ec.message() : std::string());
            return false;
        }
    }

    Db db;
    const int rc = sqlite3_open_v2(copy.c_str(), &db.conn, SQLITE_OPEN_READWRITE, nullptr);
    if (!db.conn) {
        why = "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(db.conn, 1);
    Verdict verdict = rc == SQLITE_OK ? checkContents(db.conn) : fromCode(db.conn, rc);
    // Set up as a store, so that an empty database reads as an empty store.
    if (verdict.health == Health::Good) {
        if (int set = db.setUp(); set != SQLITE_OK) verdict = fromCode(db.conn, set);
    }
    if (verdict.health == Health::Good) {
        if (int loaded = db.load(rows); loaded != SQLITE_OK) verdict = fromCode(db.conn, loaded);
    }
    if (verdict.health != Health::Good) {
        why = "the copy: " + verdict.why;
        rows.clear();
        return false;
    }
    return true;
}

}  // namespace qv::prefs
