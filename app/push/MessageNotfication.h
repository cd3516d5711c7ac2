// Answers push messages: every message that arrives opens the app's store page, whatever it
// says. A persistent manager of the start scene, so that it listens for the whole run and a
// second start scene adds no second listener (which would open the page twice). On the desktop
// it also starts the push service's subscriber when the pushServiceUrl setting names one.
#pragma once

#include <memory>
#include <string>

#include "app/common/ManagerSingleton.h"
#include "engine/core/signal.h"
#include "engine/net/messaging.h"
#include "engine/net/push_subscriber.h"

namespace qv::app {

class MessageNotfication : public PersistentManager<MessageNotfication> {
public:
    // Notes that a token arrived; the token is a credential and goes nowhere.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const net::PushMessage& e);
    // Opens `Url` when it passes the store page's check (an https address on its host).
    static void OpenLink(const std::string& Url);

protected:
    void onStart() override;
    void onDestroy() override;

private:
    // The desktop's push service, when the pushServiceUrl setting names one.
    std::unique_ptr<net::PushSubscriber> subscriber_;
    Connection tokenConnection_;
    Connection messageConnection_;
};

// Stands beside MessageNotfication; the messaging service's set-up needs nothing of the app.
class ConfirmGoogleService : public Component {};

}  // namespace qv::app
