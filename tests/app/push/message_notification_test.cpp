// The push handlers on the real store page settings (data/settings.json): what a message opens,
// what an address must be to be opened, and where a registration token may not go.
#include "app/push/MessageNotfication.h"
#include "app/push/StorePage.h"
#include "engine/net/messaging.h"
#include "engine/net/open_url.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {
namespace {

// Compared whole with what was opened, so it has to match the address in the store page settings.
constexpr const char* kStorePage = "https://store.example.com/apps/qorvath";

// The messaging queue and the list of opened addresses outlive a test, so both are cleared before
// and after each one.
class PushTest : public AppWorldTest {
protected:
    PushTest() {
        net::messaging().reset();
        net::setRecordOnly(true);
        net::clearOpenedUrls();
    }
    // Runs before the base fixture's destructor, so the messaging is reset while AppWorldTest is
    // still whole.
    ~PushTest() override {
        net::messaging().reset();
        net::setRecordOnly(false);
        net::clearOpenedUrls();
    }
    // As the program's frame does: the events posted so far reach the handlers.
    void deliver() {
        // Posting only queues an event; the handlers hear it at this call, and the frame after it
        // lets the world act on it.
        net::messaging().dispatchPending();
        frames(1);
    }
};

TEST_F(PushTest, EveryMessageOpensTheStorePageOnceWhateverItCarries) {
    spawn<app::MessageNotfication>("Push");
    frames(1);
    log::Capture log;
    net::messaging().postMessage({"store-team", ""});
    net::messaging().postMessage({"store-team", "https://elsewhere.example/offer"});
    net::messaging().postMessage({"", "{\"url\": \"javascript:alert(1)\"}"});
    deliver();
    // Three equal entries check the count and the content at once: one opening for each message,
    // and neither carried address among them.
    EXPECT_EQ(net::openedUrls(), (std::vector<std::string>(3, kStorePage)));
    EXPECT_TRUE(log.contains("Received a new message from: store-team"));
}

TEST_F(PushTest, ATokenIsNotedButNeverWritten) {
    spawn<app::MessageNotfication>("Push");
    frames(1);
    log::Capture log;
    const std::string token = "fcm-token-3f9a1c77e2";
    net::messaging().postToken(token);
    net::messaging().postToken(token + "-refreshed");
    deliver();
    int noted = 0;
    for (const log::Line& l : log.lines()) {
        // Looks for the inner part of the token, so a shortened copy would be found too, and the
        // refreshed token, which contains the same part, is covered by the same search.
        EXPECT_EQ(l.text.find("3f9a1c77e2"), std::string::npos) << l.text;
        // The comparison adds 1 for a line that mentions a token and 0 for others, so two posted
        // tokens must give 2.
        noted += l.text.find("registration token") != std::string::npos;
    }
    EXPECT_EQ(noted, 2);
    EXPECT_TRUE(net::openedUrls().empty());
}

TEST_F(PushTest, AGoneHandlerHearsNothingAndASecondStartSceneAddsNoSecondOne) {
    spawn<app::MessageNotfication>("Push");
    spawn<app::MessageNotfication>("PushAgain");  // the start scene loaded again
    frames(1);
    net::messaging().postMessage({"store-team", ""});
    deliver();
    // One message and two spawned handlers: a count of 1 means that only one of them reacted.
    EXPECT_EQ(net::openedUrls().size(), 1u);

    world.DestroyImmediate(app::MessageNotfication::instance->gameObject());
    net::messaging().postMessage({"store-team", ""});
    deliver();
    // The list was not cleared in between, so the 1 is the opening from before the handler was
    // destroyed.
    EXPECT_EQ(net::openedUrls().size(), 1u);
}

TEST_F(PushTest, OnlyHttpsAddressesOnTheStoreHostAreOpened) {
    struct Case {
        const char* url;
        bool opened;
        const char* why;  // how the refusal ends
    };
    // The host is compared whole and without regard to case. A name that merely begins with the
    // store's host fails, and so does one with the store's name before '@', where the host is what
    // follows.
    const Case cases[] = {
        {kStorePage, true, ""},
        {"https://STORE.example.com/apps/other", true, ""},
        {"http://store.example.com/apps/qorvath", false, "only https addresses are opened"},
        {"https://elsewhere.example/apps/qorvath", false, "its host is not store.example.com"},
        {"https://store.example.com.elsewhere.example/", false, "its host is not store.example.com"},
        {"https://store.example.com@elsewhere.example/", false, "its host is not store.example.com"},
        {"javascript:alert(1)", false, ""},  // no address the parser takes
        {"store.example.com/apps/qorvath", false, ""},
    };
    for (const Case& c : cases) {
        net::clearOpenedUrls();
        log::Capture log;
        EXPECT_EQ(app::openStoreAddress(c.url), c.opened) << c.url;
        EXPECT_EQ(net::openedUrls().size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened) continue;
        EXPECT_EQ(log.lines().size(), 1u) << c.url;
        // Where the row gives no reason, only the start of the line, up to the refused address, is
        // checked.
        EXPECT_TRUE(log.containsError(std::string("Store page: refused \"") + c.url + "\": " + c.why)) << c.url;
    }
}

}  // namespace
}  // namespace qv::apptest
