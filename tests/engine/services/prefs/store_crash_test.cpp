// A change the store counted as saved is on disk: a child process writes in a loop and
// reports each round of changes once the store has saved it, through a pipe; the parent kills
// it with SIGKILL in the middle of the loop, then reopens the store and finds every reported
// change.
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "tests/engine/services/files/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdint>

namespace {

using qv::prefs::Store;
using qv::testing::TempFolder;

// The child's whole life: no test macros, no return into the test runner.
[[noreturn]] void writeUntilKilled(const std::string& folder, int reportFd) {
    qv::log::setEchoToStderr(false);
    Store store;
    if (!store.open(folder)) ::_exit(2);
    // Bounded, so a child whose parent went away stops by itself.
    for (std::int32_t i = 0; i < 100000; ++i) {
        if (!store.setInt("k" + std::to_string(i), i) || !store.setInt("last", i) ||
            !store.setString("name", "n" + std::to_string(i)) || !store.flush()) {
            ::_exit(3);
        }
        if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(4);
    }
    ::_exit(0);
}

TEST(PrefsCrash, KilledWriterLosesNoSavedChange) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        writeUntilKilled(dir.path(), fds[1]);
    }
    ::close(fds[1]);

    std::int32_t last = -1;
    std::int32_t got = 0;
    const auto readReport = [&] {
        if (::read(fds[0], &got, sizeof got) != sizeof got) return false;
        EXPECT_EQ(got, last + 1) << "reports arrive in order";
        last = got;
        return true;
    };
    // Let a few hundred rounds be saved, then kill mid-loop.
    while (last < 300 && readReport()) {
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    while (readReport()) {
    }  // reports already in the pipe were saved changes too
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended on its own with status " << status;
    ASSERT_GE(last, 300);

    qv::log::Capture capture;
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_TRUE(capture.lines().empty()) << "a killed writer leaves a healthy store";
    for (std::int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store.getInt("k" + std::to_string(i), -1), i) << "write " << i << " was lost";
    }
    EXPECT_GE(store.getInt("last", -1), last);
    const std::string name = store.getString("name", "");
    ASSERT_GE(name.size(), 2u);
    EXPECT_GE(std::stoi(name.substr(1)), last);
}

}  // namespace
