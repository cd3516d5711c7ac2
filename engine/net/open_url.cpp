// Opening a URL through xdg-open. posix_spawnp takes an argument vector, so no byte of the
// address is ever read by a shell.
#include "engine/net/open_url.h"

#include "engine/core/log.h"
#include "engine/net/url_policy.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

extern char** environ;

namespace qv::net {

bool spawnDetached(const std::vector<std::string>& argv, std::string& error) {
    assert(!argv.empty());
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child starts with no signal blocked, whatever this process's threads block.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        error = std::strerror(rc);
        return false;
    }
    // Reap the opener when it ends so it does not linger as a zombie; some desktops keep
    // xdg-open running as long as the browser, so this must not block the caller.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

namespace {

bool recordOnly = false;
std::vector<std::string> opened;

bool recordUrl(const std::vector<std::string>& argv, std::string&) {
    opened.push_back(argv.back());
    qv::log::info("openUrl: opened \"" + argv.back() + "\" (recorded, not started; " + std::to_string(opened.size()) +
                  " this run)");
    return true;
}

}  // namespace

void setRecordOnly(bool on) {
    recordOnly = on;
}
const std::vector<std::string>& openedUrls() {
    return opened;
}
void clearOpenedUrls() {
    opened.clear();
}

bool openUrl(std::string_view url) {
    return recordOnly ? openUrl(url, recordUrl) : openUrl(url, spawnDetached);
}

bool openUrl(std::string_view url, const Spawner& spawn) {
    std::string reason;
    std::optional<ParsedUrl> parsed = parseUrl(url, reason);
    if (parsed && parsed->scheme != "http" && parsed->scheme != "https") {
        reason = "only http and https addresses are opened";
    } else if (parsed && parsed->host.empty()) {
        reason = "the address has no host";
    }
    if (!parsed || !reason.empty()) {
        qv::log::error("openUrl: refused \"" + printableUrl(url) + "\": " + reason);
        return false;
    }
    std::string error;
    if (!spawn({"xdg-open", parsed->url}, error)) {
        qv::log::error("openUrl: could not start xdg-open: " + error);
        return false;
    }
    return true;
}

}  // namespace qv::net
