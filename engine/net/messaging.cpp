// The hand-over of push events from the backends' threads to the main thread.
#include "engine/net/messaging.h"

#include "engine/core/main_thread.h"

namespace qv::net {

void Messaging::postToken(std::string token) {
    std::lock_guard lock(mutex_);
    pending_.push_back(Event{true, std::move(token), {}});
}

void Messaging::postMessage(PushMessage message) {
    std::lock_guard lock(mutex_);
    pending_.push_back(Event{false, {}, std::move(message)});
}

void Messaging::dispatchPending() {
    QV_ASSERT_MAIN_THREAD("Messaging::dispatchPending");
    std::vector<Event> events;
    {
        std::lock_guard lock(mutex_);
        events.swap(pending_);
    }
    // Emitted outside the lock: a handler may post again (it waits for the next frame).
    for (const Event& e : events) {
        if (e.isToken)
            tokenReceived.emit(e.token);
        else
            messageReceived.emit(e.message);
    }
}

void Messaging::reset() {
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
    }
    tokenReceived.disconnectAll();
    messageReceived.disconnectAll();
}

Messaging& messaging() {
    static Messaging service;
    return service;
}

}  // namespace qv::net
