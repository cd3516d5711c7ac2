// The fault-making VFS: a sqlite3_vfs and sqlite3_io_methods that pass every call on to the
// VFS they wrap, counting the ones that can fail on a real disk. Lock faults are the file
// locks and the journal index's write lock (what another program holding the store takes);
// faulting the index's read locks would only make SQLite spin through its retries.
#include "tests/engine/services/prefs/fault_vfs.h"

#include <fcntl.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace qv::testing {

// Puts a layer between SQLite and its real VFS that can return a chosen error in place of a chosen
// operation. The FaultVfs constructor registers the layer as the default; vfsOpen() then gives an
// opened file our method table and a pointer to the shared State, and the methods that can be
// faulted ask State::hit() before touching the real file. Tests arm a fault with failAt() and read
// the tallies under the same mutex. ReadOnlyFolder works apart from this, swapping SQLite's own
// open and unlink calls for ones that refuse paths in one folder.
struct FaultVfs::State {
    // SQLite keeps the address of this struct while it is registered, so State must not move.
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    mutable std::mutex mutex;
    // Indexed by the value of Fault, so its size must match the number of enumerators.
    std::array<int, 4> counts{};
    Fault armed = Fault::Write;
    int armedAt = 0;  // 0: nothing armed
    int rc = SQLITE_OK;
    bool persistent = false;
    std::chrono::milliseconds lasting{0};
    // Set when the armed operation is reached, and read only for those after it.
    std::chrono::steady_clock::time_point firstFailure;
    int injected = 0;

    // SQLITE_OK, or the fault to return for this operation.
    int hit(Fault fault) {
        std::lock_guard lock(mutex);
        const int n = ++counts[static_cast<int>(fault)];
        // With armedAt = 9, call 8 passes, call 9 fails, and call 10 fails only if persistent.
        // Calls of other kinds are counted but pass.
        if (armedAt == 0 || fault != armed || n < armedAt || (n > armedAt && !persistent)) return SQLITE_OK;
        const auto now = std::chrono::steady_clock::now();
        if (n == armedAt) firstFailure = now;
        // Once the time is up calls pass again, though the fault stays armed; a zero duration
        // means no limit.
        if (n > armedAt && lasting.count() > 0 && now - firstFailure > lasting) return SQLITE_OK;
        ++injected;
        return rc;
    }
};

namespace {

FaultVfs::State* g_state = nullptr;

// The real file follows this header in the same allocation.
struct alignas(8) FaultFile {
    // Must stay the first member: SQLite holds a pointer to it, and from() casts that back to the
    // whole struct.
    sqlite3_file base;
    FaultVfs::State* state;
    // Valid only because szOsFile asks SQLite for room for both structs; the alignment keeps the
    // real file on an 8-byte boundary.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* from(sqlite3_file* f) {
    return reinterpret_cast<FaultFile*>(f);
}
const sqlite3_io_methods& realMethods(sqlite3_file* f) {
    return *from(f)->real()->pMethods;
}

int fileClose(sqlite3_file* f) {
    return realMethods(f).xClose(from(f)->real());
}
int fileRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return realMethods(f).xRead(from(f)->real(), buf, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // Returns before the real call, so a failed write leaves the file untouched.
    if (int rc = from(f)->state->hit(Fault::Write)) return rc;
    return realMethods(f).xWrite(from(f)->real(), buf, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    // Truncation counts as a write, so it shares the numbering of fileWrite().
    if (int rc = from(f)->state->hit(Fault::Write)) return rc;
    return realMethods(f).xTruncate(from(f)->real(), size);
}
int fileSync(sqlite3_file* f, int flags) {
    if (int rc = from(f)->state->hit(Fault::Sync)) return rc;
    return realMethods(f).xSync(from(f)->real(), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realMethods(f).xFileSize(from(f)->real(), size);
}
int fileLock(sqlite3_file* f, int level) {
    if (int rc = from(f)->state->hit(Fault::Lock)) return rc;
    return realMethods(f).xLock(from(f)->real(), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return realMethods(f).xUnlock(from(f)->real(), level);
}
int fileCheckReserved(sqlite3_file* f, int* out) {
    return realMethods(f).xCheckReservedLock(from(f)->real(), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return realMethods(f).xFileControl(from(f)->real(), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return realMethods(f).xSectorSize(from(f)->real());
}
int fileDevice(sqlite3_file* f) {
    return realMethods(f).xDeviceCharacteristics(from(f)->real());
}
int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return realMethods(f).xShmMap(from(f)->real(), page, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    // Offset 0 of the journal index is its write lock.
    constexpr int kWriteLock = SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE;
    // Both bits must be set. Releasing the lock is SQLITE_SHM_UNLOCK with SQLITE_SHM_EXCLUSIVE,
    // which lacks the lock bit and so passes uncounted, as do shared locks.
    if (offset == 0 && (flags & kWriteLock) == kWriteLock) {
        if (int rc = from(f)->state->hit(Fault::Lock)) return rc;
    }
    return realMethods(f).xShmLock(from(f)->real(), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    realMethods(f).xShmBarrier(from(f)->real());
}
int shmUnmap(sqlite3_file* f, int deleteFlag) {
    return realMethods(f).xShmUnmap(from(f)->real(), deleteFlag);
}
int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return realMethods(f).xFetch(from(f)->real(), offset, amount, out);
}
int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return realMethods(f).xUnfetch(from(f)->real(), offset, p);
}

// Entries go by position. Version 3 tells SQLite that the shared-memory and fetch methods exist,
// so the wrapped file must have them too.
const sqlite3_io_methods kMethods = {
    3,        fileClose,  fileRead,          fileWrite,   fileTruncate,   fileSync,   fileSize,
    fileLock, fileUnlock, fileCheckReserved, fileControl, fileSectorSize, fileDevice, shmMap,
    shmLock,  shmBarrier, shmUnmap,          fetch,       unfetch,
};

FaultVfs::State& stateOf(sqlite3_vfs* vfs) {
    return *static_cast<FaultVfs::State*>(vfs->pAppData);
}
sqlite3_vfs* realOf(sqlite3_vfs* vfs) {
    return stateOf(vfs).real;
}

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultFile* f = from(file);
    // SQLite closes a file after a failed open if its methods are set, so they start null and stay
    // so when a fault is returned below.
    f->base.pMethods = nullptr;
    f->state = &stateOf(vfs);
    if (int rc = f->state->hit(Fault::Open)) return rc;
    const int rc = realOf(vfs)->xOpen(realOf(vfs), name, f->real(), flags, outFlags);
    // A real file whose open failed has no methods, and must not be closed through ours.
    if (f->real()->pMethods) f->base.pMethods = &kMethods;
    return rc;
}
int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return realOf(vfs)->xDelete(realOf(vfs), name, syncDir);
}
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return realOf(vfs)->xAccess(realOf(vfs), name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    // The real VFS gets itself as the first argument, not our wrapper, since it may read its own
    // fields through it.
    return realOf(vfs)->xFullPathname(realOf(vfs), name, size, out);
}
void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) {
    return realOf(vfs)->xDlOpen(realOf(vfs), name);
}
void vfsDlError(sqlite3_vfs* vfs, int size, char* out) {
    realOf(vfs)->xDlError(realOf(vfs), size, out);
}
void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return realOf(vfs)->xDlSym(realOf(vfs), handle, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* handle) {
    realOf(vfs)->xDlClose(realOf(vfs), handle);
}
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return realOf(vfs)->xRandomness(realOf(vfs), size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int micros) {
    return realOf(vfs)->xSleep(realOf(vfs), micros);
}
int vfsCurrentTime(sqlite3_vfs* vfs, double* out) {
    return realOf(vfs)->xCurrentTime(realOf(vfs), out);
}
int vfsLastError(sqlite3_vfs* vfs, int size, char* out) {
    return realOf(vfs)->xGetLastError(realOf(vfs), size, out);
}
int vfsCurrentTime64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return realOf(vfs)->xCurrentTimeInt64(realOf(vfs), out);
}

}  // namespace

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::Write:
            return "write";
        case Fault::Sync:
            return "sync";
        case Fault::Lock:
            return "lock";
        case Fault::Open:
            return "open";
    }
    return "?";
}

FaultVfs::FaultVfs() : state_(std::make_unique<State>()) {
    assert(!g_state && "one FaultVfs at a time");
    g_state = state_.get();
    State& s = *state_;
    // Must come before our own registration, after which the default would be this wrapper and
    // calls would loop back into it.
    s.real = sqlite3_vfs_find(nullptr);
    // Version 2 adds xCurrentTimeInt64 but promises no system call table, which is why those
    // entries stay null.
    s.vfs.iVersion = 2;
    // Room for our header and the real file behind it, as FaultFile::real() expects.
    s.vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + s.real->szOsFile;
    s.vfs.mxPathname = s.real->mxPathname;
    s.vfs.zName = "qv-fault";
    s.vfs.pAppData = &s;
    s.vfs.xOpen = vfsOpen;
    s.vfs.xDelete = vfsDelete;
    s.vfs.xAccess = vfsAccess;
    s.vfs.xFullPathname = vfsFullPathname;
    s.vfs.xDlOpen = vfsDlOpen;
    s.vfs.xDlError = vfsDlError;
    s.vfs.xDlSym = vfsDlSym;
    s.vfs.xDlClose = vfsDlClose;
    s.vfs.xRandomness = vfsRandomness;
    s.vfs.xSleep = vfsSleep;
    s.vfs.xCurrentTime = vfsCurrentTime;
    s.vfs.xGetLastError = vfsLastError;
    s.vfs.xCurrentTimeInt64 = vfsCurrentTime64;
    // The 1 makes it the default, so connections that name no VFS go through it.
    sqlite3_vfs_register(&s.vfs, 1);
}

// Connections opened through the wrapper must be closed first, as their files point into the State
// freed here.
FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&state_->vfs);
    sqlite3_vfs_register(state_->real, 1);
    g_state = nullptr;
}

void FaultVfs::failAt(Fault fault, int n, int rc, bool persistent, std::chrono::milliseconds lasting) {
    std::lock_guard lock(state_->mutex);
    state_->lasting = lasting;
    state_->armed = fault;
    // Turns the relative n into an absolute count: after 7 writes, n = 2 arms write 9. A new call
    // replaces the fault armed before.
    state_->armedAt = state_->counts[static_cast<int>(fault)] + n;
    state_->rc = rc;
    state_->persistent = persistent;
}

void FaultVfs::clear() {
    std::lock_guard lock(state_->mutex);
    // Only disarms; the counts and the number of injected faults are kept.
    state_->armedAt = 0;
}

int FaultVfs::count(Fault fault) const {
    std::lock_guard lock(state_->mutex);
    return state_->counts[static_cast<int>(fault)];
}

int FaultVfs::injected() const {
    std::lock_guard lock(state_->mutex);
    return state_->injected;
}

void FaultVfs::resetCounts() {
    std::lock_guard lock(state_->mutex);
    state_->counts = {};
    state_->injected = 0;
}

// --- the read-only folder ---

namespace {

using OpenCall = int (*)(const char*, int, int);
using UnlinkCall = int (*)(const char*);

std::string g_readOnly;
OpenCall g_open = nullptr;
UnlinkCall g_unlink = nullptr;

bool inReadOnly(const char* path) {
    // Compares text and then needs a separator or the end: "/tmp/a" covers "/tmp/a/x" but not
    // "/tmp/ab". The folder must be spelled as SQLite spells it, with no trailing slash.
    return path && std::strncmp(path, g_readOnly.c_str(), g_readOnly.size()) == 0 &&
           (path[g_readOnly.size()] == '/' || path[g_readOnly.size()] == '\0');
}

int deniedOpen(const char* path, int flags, int mode) {
    // Plain reads still go through; errno is set because SQLite looks at it after a failed open.
    if (inReadOnly(path) && (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC))) {
        errno = EACCES;
        return -1;
    }
    return g_open(path, flags, mode);
}

int deniedUnlink(const char* path) {
    if (inReadOnly(path)) {
        errno = EACCES;
        return -1;
    }
    return g_unlink(path);
}

sqlite3_vfs* unixVfs() {
    // Asked for by name because the default may be a FaultVfs, which has no system call entries.
    return sqlite3_vfs_find("unix");
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder) {
    assert(g_readOnly.empty() && "one ReadOnlyFolder at a time");
    g_readOnly = folder;
    sqlite3_vfs* vfs = unixVfs();
    // The originals are saved before the swap, since the replacements call them for paths that are
    // allowed.
    g_open = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
    g_unlink = reinterpret_cast<UnlinkCall>(vfs->xGetSystemCall(vfs, "unlink"));
    vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(deniedOpen));
    vfs->xSetSystemCall(vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(deniedUnlink));
}

ReadOnlyFolder::~ReadOnlyFolder() {
    sqlite3_vfs* vfs = unixVfs();
    // Restored before the folder is cleared: with an empty prefix inReadOnly() would match every
    // path that starts with a slash.
    vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(g_open));
    vfs->xSetSystemCall(vfs, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(g_unlink));
    g_readOnly.clear();
}

}  // namespace qv::testing
