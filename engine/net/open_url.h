// Opening a web address in the user's browser (the store page). Only http and https addresses
// are handed on, and they go to "xdg-open" as a single argument, never through a shell. The
// program starter can be replaced, so tests never launch a browser.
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

}  // namespace qv::net
