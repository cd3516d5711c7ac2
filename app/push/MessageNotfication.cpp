// The two push handlers: they only log and open the store page.
#include "app/push/MessageNotfication.h"

#include "app/common/AppSettings.h"
#include "app/push/StorePage.h"
#include "engine/core/log.h"

namespace qv::app {

// Both handlers are connected before the subscriber is made, so that a token or message it
// delivers early already finds a listener.
void MessageNotfication::onStart() {
    net::Messaging& service = net::messaging();
    tokenConnection_ = service.tokenReceived.connect([this](const std::string& t) { OnTokenReceived(t); });
    messageConnection_ = service.messageReceived.connect([this](const net::PushMessage& m) { OnMessageReceived(m); });
    const std::optional<std::string> url = appSetting("pushServiceUrl");
    // With the setting missing or empty no subscriber is made, but the handlers stay connected to
    // the messaging service.
    if (url && !url->empty()) {
        net::PushSubscriberOptions options;
        options.url = *url;
        subscriber_ = std::make_unique<net::PushSubscriber>(service, std::move(options));
    }
}

// The connected lambdas hold a bare this, so they must be disconnected before the component goes;
// a later signal would call into a destroyed object.
void MessageNotfication::onDestroy() {
    net::Messaging& service = net::messaging();
    service.tokenReceived.disconnect(tokenConnection_);
    service.messageReceived.disconnect(messageConnection_);
    subscriber_.reset();
}

void MessageNotfication::OnTokenReceived(const std::string&) {
    log::info("Received a registration token");
}

void MessageNotfication::OnMessageReceived(const net::PushMessage& e) {
    log::info("Received a new message from: " + e.from);
    openStorePage();
}

// The result is dropped: a caller does not learn whether the address was opened.
void MessageNotfication::OpenLink(const std::string& Url) {
    openStoreAddress(Url);
}

}  // namespace qv::app
