// A desktop backend of the messaging service: a subscriber to a self-hostable push service that
// streams one JSON object a line over a long-lived HTTPS GET (the form ntfy-style servers speak:
// {"event":"open","topic":…}, {"event":"message","topic":…,"title":…,"message":…},
// {"event":"keepalive"}). The subscription to the topic stands for the registration token; a
// message's sender is its title, or its topic when it has none.
//
// It runs on a thread of its own and waits on the socket, so it costs nothing while no message
// comes; events go to Messaging, which hands them to the main thread. A dropped or refused
// connection is tried again after 1 s, doubling to at most a minute, and back to 1 s once a
// stream opens. The address follows the engine's rule (https, or http to the loopback host).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json_fwd.hpp>

#include "engine/net/messaging.h"

namespace qv::net {

struct PushSubscriberOptions {
    std::string url;
    std::string caFile;  // a certificate to trust instead of the system's (tests)
    std::chrono::milliseconds firstRetry{1'000};
    std::chrono::milliseconds longestRetry{60'000};
    // A line longer than this ends the connection (a server that sends no newline).
    std::size_t maxLineBytes = std::size_t{64} << 10;
};

class PushSubscriber {
public:
    // Starts at once; a refused address logs one line and starts nothing.
    PushSubscriber(Messaging& messaging, PushSubscriberOptions options);
    // Stops the stream and the thread without waiting for the server.
    ~PushSubscriber();
    PushSubscriber(const PushSubscriber&) = delete;
    PushSubscriber& operator=(const PushSubscriber&) = delete;

    bool running() const { return thread_.joinable(); }
    // Streams opened so far (the first and each reconnection).
    int connections() const;
    // How often the stream's thread has come out of its wait on the socket: an idle stream
    // leaves it where it is.
    int wakeUps() const { return wakeUps_.load(); }

private:
    void run();
    bool streamOnce();  // true when a stream was opened
    void handleLine(const std::string& line);
    void handleEvent(const nlohmann::json& event);

    Messaging& messaging_;
    PushSubscriberOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int connections_ = 0;
    std::atomic<int> wakeUps_{0};
    void* multi_ = nullptr;  // CURLM*, for waking the wait on the socket
    std::thread thread_;
};

}  // namespace qv::net
