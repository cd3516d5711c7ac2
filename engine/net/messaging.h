// The app's side of a push-messaging service: two events, a registration token received and a
// message received with its sender. Backends (a push-service subscriber, the scenario's `push`
// command) hand events over from any thread; they reach the subscribers on the main thread,
// when the frame calls dispatchPending(), so a handler may touch the scene.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/signal.h"

namespace qv::net {

struct PushMessage {
    std::string from;  // the sender, as the service names it
    std::string text;  // the content; nothing in the engine acts on it
};

class Messaging {
public:
    // The token is a credential of this installation: subscribers may note that one arrived,
    // never write it anywhere.
    Signal<const std::string&> tokenReceived;
    Signal<const PushMessage&> messageReceived;

    // Any thread.
    void postToken(std::string token);
    void postMessage(PushMessage message);

    // Main thread: emits what was posted since the last call, in the order it was posted.
    void dispatchPending();
    // Drops what is pending and every subscriber (between tests, at shutdown).
    void reset();

private:
    struct Event {
        bool isToken = false;
        std::string token;
        PushMessage message;
    };
    std::mutex mutex_;
    std::vector<Event> pending_;
};

// The process's one messaging service.
Messaging& messaging();

}  // namespace qv::net
