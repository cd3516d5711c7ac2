// The app's settings file: the shipped one reads whole, and each way of breaking it gives one
// message that says where, in the data reader's form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/AppSettings.h"
#include "engine/assets/data_root.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

// Reads from whatever data root is in force by default, since no root is set here; the next test,
// which does set one, clears it at its end.
TEST(AppSettings, TheShippedFileReadsWhole) {
    AppSettings s;
    std::string error;
    // Stops the test on a failed read, so the checks below never judge fields that were not
    // filled.
    ASSERT_TRUE(readAppSettings(s, error)) << error;
    EXPECT_TRUE(s.storePageUrl.starts_with("https://"));
    EXPECT_EQ(s.storePageHost, "store.example.com");
    // No translation service or push stream is built in: nothing leaves the machine unless set.
    EXPECT_TRUE(s.translationHost.empty());
    EXPECT_TRUE(s.pushServiceUrl.empty());
    EXPECT_EQ(s.ambientSoundFolder, "media/audio/ambient");
    EXPECT_EQ(s.crowdSize, 35000);
}

// Each case writes a whole settings.json into a temporary data root, reads it back through the
// same call as the app, and compares the start of the error.
TEST(AppSettings, EachBrokenFileGivesOneMessageSayingWhere) {
    // The process id keeps parallel test runs out of each other's folder. The last component is
    // "data" because the expected messages name data/settings.json.
    const fs::path root = fs::temp_directory_path() / ("qv_settings_" + std::to_string(::getpid())) / "data";
    fs::create_directories(root);
    assets::setDataRoot(root.string());
    const std::string good = R"("storePageUrl": "https://store.example.com/a", "storePageHost": "store.example.com", )"
                             R"("pushServiceUrl": "", "translationHost": "t.example.com:8443")";
    // An unknown name is placed at the name, a bad value at the value, and a missing setting at
    // 1:1. The bad crowdSize cases also lack ambientSoundFolder, so they pin that a bad value is
    // reported ahead of a missing setting.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "data/settings.json:1:1: "},
        {"{" + good + ",\n \"ambientSoundFolder\": \"media\",}", "data/settings.json:2:32: a comma before '}'"},
        {"[]", "data/settings.json:1:1: $: expected an object of settings, found an array"},
        {"{" + good + ",\n \"ambientSoundFoldr\": \"media\"}",
         "data/settings.json:2:2: $.ambientSoundFoldr: there is no setting \"ambientSoundFoldr\" (did you mean "
         "ambientSoundFolder?)"},
        {"{" + good + ",\n \"ambientSoundFolder\": 3}",
         "data/settings.json:2:24: $.ambientSoundFolder: expected a string, found the number 3"},
        {"{" + good + ",\n \"ambientSoundFolder\": \"../outside\"}",
         "data/settings.json:2:24: $.ambientSoundFolder: expected a folder inside the data folder: "},
        {R"({"storePageUrl": "http://store.example.com/a", "translationHost": "t", "ambientSoundFolder": "m"})",
         "data/settings.json:1:18: $.storePageUrl: expected an https:// address, found \"http://store.example.com/a\""},
        {R"({"storePageUrl": "https://s.example/", "translationHost": "https://t/", "ambientSoundFolder": "m"})",
         "data/settings.json:1:59: $.translationHost: expected a host name without a scheme or a path"},
        {R"({"pushServiceUrl": "http://push.example.com/t"})",
         "data/settings.json:1:20: $.pushServiceUrl: expected an https:// address"},
        {R"({"storePageUrl": "https://s.example/", "translationHost": "t:port", "ambientSoundFolder": "m"})",
         "data/settings.json:1:59: $.translationHost: expected a host name without a scheme or a path"},
        {"{" + good + "}", "data/settings.json:1:1: $: the setting ambientSoundFolder is missing"},
        {"{" + good + ", \"ambientSoundFolder\": \"m\"}",
         "data/settings.json:1:1: $: the setting crowdSize is missing"},
        {"{" + good + ",\n \"crowdSize\": \"many\"}",
         "data/settings.json:2:15: $.crowdSize: expected a whole number from 0 to 200000, found a string \"many\""},
        {"{" + good + ",\n \"crowdSize\": 3500.5}", "data/settings.json:2:15: $.crowdSize: expected a whole number"},
        {"{" + good + ",\n \"crowdSize\": -1}", "data/settings.json:2:15: $.crowdSize: expected a whole number"},
        {"{" + good + ",\n \"crowdSize\": 9000000}", "data/settings.json:2:15: $.crowdSize: expected a whole number"},
    };
    for (const auto& c : cases) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read.
        std::ofstream(root / "settings.json", std::ios::binary) << c.text;
        AppSettings s;
        std::string error;
        EXPECT_FALSE(readAppSettings(s, error)) << c.text;
        // Finding the message at position 0 is a prefix test, so a case may leave out the tail of
        // a long message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    // With the folder still there but the file gone, the read must fail too, and the error must
    // name the file.
    fs::remove(root / "settings.json");
    std::string error;
    AppSettings s;
    EXPECT_FALSE(readAppSettings(s, error));
    EXPECT_NE(error.find("data/settings.json"), std::string::npos) << error;
    // The root outlives this test, so it is moved off the temporary folder before that is deleted.
    // Only EXPECT checks come before this, so a failed one does not skip the clean-up.
    assets::setDataRoot("");
    fs::remove_all(root.parent_path());
}

}  // namespace
}  // namespace qv::app
