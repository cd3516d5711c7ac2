// Faults under the preference store, made the way SQLite's own tests make them, so that its
// failure paths can be tried without a broken disk and without depending on who runs the tests
// (root ignores permission bits):
// - FaultVfs wraps the default SQLite VFS and makes the n-th write, sync, lock or open fail,
//   once or from then on;
// - ReadOnlyFolder reroutes the system calls of SQLite's unix VFS so that nothing in a folder
//   can be opened for writing, created or removed, as for a user in a folder of files that are
//   not his, or on a read-only volume.
// Shared by the store's tests and the app's.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

namespace qv::testing {

enum class Fault { Write, Sync, Lock, Open };
inline constexpr Fault kFaults[] = {Fault::Write, Fault::Sync, Fault::Lock, Fault::Open};
const char* faultName(Fault fault);

// While it lives, the default VFS. Counts and faults are kept across threads (the store
// writes from a thread of its own). Only one may live at a time.
class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // The n-th operation of `fault` from now on (the next one is 1) fails with `rc`, and with
    // `persistent` every one after it too, until clear() or, when `lasting` is given, until
    // that long after the first failure (a lock that another program lets go of).
    void failAt(Fault fault, int n, int rc, bool persistent,
                std::chrono::milliseconds lasting = std::chrono::milliseconds::zero());
    void clear();
    // Operations of each kind since construction or resetCounts(); faults returned so far.
    int count(Fault fault) const;
    int injected() const;
    void resetCounts();

    struct State;

private:
    std::unique_ptr<State> state_;
};

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
};

}  // namespace qv::testing
