// Opening a web address in the user's browser (the store page). Only http and https addresses
// are handed on, and they go to "xdg-open" as a single argument, never through a shell. The
// program starter can be replaced, so tests never launch a browser, and headless runs record
// what they would have opened instead of opening it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::net {

// Starts argv[0], looked up along PATH, with the given arguments and does not wait for it.
// Returns false and sets `error` when it cannot be started.
using Spawner = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

// The real starter: posix_spawnp, the child reaped in the background.
bool spawnDetached(const std::vector<std::string>& argv, std::string& error);

// Refuses (and logs) anything but an http or https address with a host; logs a failure to
// start the opener. Returns true once the opener was started.
bool openUrl(std::string_view url);
bool openUrl(std::string_view url, const Spawner& spawn);

// While on, openUrl(url) starts nothing: an address that passes the checks is kept in
// openedUrls() and logged as "openUrl: opened \"URL\" (recorded, not started; N this run)", N
// counting from 1, so a scenario can tell one opening from two. For headless
// runs, where no one is at the screen to see a browser. Main thread.
void setRecordOnly(bool on);
const std::vector<std::string>& openedUrls();
void clearOpenedUrls();

}  // namespace qv::net
