// The engine's network thread: one background thread that runs every HTTP transfer at once on
// a libcurl multi handle. Started on first use; stopped and joined at program exit. Private to
// engine/net.
#pragma once

#include <memory>

namespace qv::net {

struct Transfer;

// Hands a checked transfer to the network thread.
void startTransfer(std::shared_ptr<Transfer> transfer);
// Makes the network thread look at its transfers now (one was cancelled).
void wakeNetworkThread();

}  // namespace qv::net
