/*
 * Checks which addresses openUrl passes on and how it reports refusals and failed starts. The
 * opener is a parameter, so most tests hand in FakeSpawner::fn(), which records the argument list
 * and starts nothing; the last test calls the real spawnDetached.
 */
#include "engine/net/open_url.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qv::net::openUrl;

namespace {

// Records what would have been started instead of starting it.
struct FakeSpawner {
    // One entry per start, each a whole argument list with the program name first.
    std::vector<std::vector<std::string>> calls;
    bool succeed = true;

    // The returned function holds a pointer to this object, so the object must outlive it; succeed
    // is read at the time of the call, not when fn() is called.
    qv::net::Spawner fn() {
        return [this](const std::vector<std::string>& argv, std::string& error) {
            calls.push_back(argv);
            if (!succeed) error = "No such file or directory";
            return succeed;
        };
    }
};

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override { qv::log::setEchoToStderr(false); }
};

TEST_F(OpenUrlTest, HandsWebAddressesToXdgOpenAsOneArgument) {
    struct Case {
        const char* url;
        const char* passed;
    };
    const Case cases[] = {
        {"https://store.example/details?id=org.example.umrah", "https://store.example/details?id=org.example.umrah"},
        {"http://store.example/", "http://store.example/"},
        // Shell syntax stays inert text in the argument.
        {"https://store.example/;$(reboot)&x=`id`", "https://store.example/;$(reboot)&x=`id`"},
    };
    for (const Case& c : cases) {
        FakeSpawner spawner;
        EXPECT_TRUE(openUrl(c.url, spawner.fn())) << c.url;
        ASSERT_EQ(spawner.calls.size(), 1u) << c.url;
        EXPECT_EQ(spawner.calls[0], (std::vector<std::string>{"xdg-open", c.passed}));
    }
}

TEST_F(OpenUrlTest, RefusesEverythingButHttpAndHttps) {
    // "--help" would reach the opener as an option rather than an address, and the https entry is
    // refused for its line break alone.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://store.example/",
        "mailto:someone@example.com",
        "--help",
        "",
        "store.example/details",
        "https://store.example/a\nb",
        "smb://host/share",
    };
    for (const char* url : refused) {
        FakeSpawner spawner;
        qv::log::Capture log;
        EXPECT_FALSE(openUrl(url, spawner.fn())) << url;
        // The refusal has to come before the spawner is called, not after a failed start.
        EXPECT_TRUE(spawner.calls.empty()) << url;
        EXPECT_TRUE(log.containsError("openUrl: refused \"")) << url;
    }
}

TEST_F(OpenUrlTest, AnOpenerThatCannotStartIsLogged) {
    FakeSpawner spawner;
    spawner.succeed = false;
    qv::log::Capture log;
    EXPECT_FALSE(openUrl("https://store.example/", spawner.fn()));
    EXPECT_TRUE(log.containsError("openUrl: could not start xdg-open: No such file or directory"));
}

// The real starter, with harmless programs in place of a browser opener.
TEST_F(OpenUrlTest, SpawnerStartsProgramsFromPathAndReportsMissingOnes) {
    std::string error;
    EXPECT_TRUE(qv::net::spawnDetached({"true", "https://store.example/"}, error)) << error;
    // A missing program must be reported through the return value and error, even though the
    // started process is detached.
    EXPECT_FALSE(qv::net::spawnDetached({"qv-no-such-opener"}, error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
