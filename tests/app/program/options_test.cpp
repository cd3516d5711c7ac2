// The program's command line: every option in both forms, and a table of refusals.
#include <gtest/gtest.h>

#include "src/main/options.h"

using namespace qv::program;

namespace {

// Puts a program name in front, because parseOptions takes argc and argv as main gets them. The
// list comes by value, so the caller's own is left as it was.
bool parse(std::vector<const char*> args, Options& out, std::string& error) {
    args.insert(args.begin(), "qorvath");
    return parseOptions(static_cast<int>(args.size()), args.data(), out, error);
}

}  // namespace

TEST(ProgramOptions, ReadsEveryOptionInBothForms) {
    Options o;
    std::string error;
    // With no arguments the defaults show. One Options object then goes through the parses of this
    // test, so what a call leaves in it is there when the next begins.
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_FLOAT_EQ(o.frameTime, 1.0f / 60.0f);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.debugLog);
    ASSERT_TRUE(
        parse({"--headless", "--scenario", "a.scenario", "--data-dir=/tmp/q", "--frame-time", "0.02"}, o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.scenario, "a.scenario");
    EXPECT_EQ(*o.dataDir, "/tmp/q");
    EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
    // The scenario of the parse before is no obstacle here, though --scenario and --frames in one
    // command line are refused: only the options of the same call are weighed against each other.
    ASSERT_TRUE(parse({"--headless", "--frames=0"}, o, error)) << error;
    // The value is optional, so 0 frames asked for differs from no --frames at all, which reads as
    // false above.
    EXPECT_EQ(*o.frames, 0);
    ASSERT_TRUE(parse({"--log-level", "debug"}, o, error)) << error;
    EXPECT_TRUE(o.debugLog);
    ASSERT_TRUE(parse({"--log-level=info"}, o, error)) << error;
    EXPECT_FALSE(o.debugLog);
    // Still empty after the parses so far, so a run without a microphone option can be told from
    // one that asked for 'none'.
    EXPECT_FALSE(o.mic);
    ASSERT_TRUE(parse({"--mic", "none"}, o, error)) << error;
    EXPECT_EQ(o.mic->kind, MicOption::Kind::None);
    ASSERT_TRUE(parse({"--mic=sdl"}, o, error)) << error;
    EXPECT_EQ(o.mic->kind, MicOption::Kind::Sdl);
    EXPECT_FALSE(o.crowd);
    ASSERT_TRUE(parse({"--crowd", "2000"}, o, error)) << error;
    EXPECT_EQ(*o.crowd, 2000);
    ASSERT_TRUE(parse({"--crowd=0"}, o, error)) << error;
    EXPECT_EQ(*o.crowd, 0);
    // The bounds come off the end only when both are numbers; a name may hold ':' itself.
    const struct {
        const char* value;
        const char* file;
        std::optional<int> min, max;
    } files[] = {
        {"speech.wav:16000:48000", "speech.wav", 16000, 48000},
        {"/tmp/a:b.wav", "/tmp/a:b.wav", std::nullopt, std::nullopt},
        {"x.wav:0:0", "x.wav", 0, 0},
        {"y.wav:16000", "y.wav:16000", std::nullopt, std::nullopt},
    };
    for (const auto& f : files) {
        ASSERT_TRUE(parse({"--mic-file", f.value}, o, error)) << f.value << ": " << error;
        EXPECT_EQ(o.mic->kind, MicOption::Kind::File);
        EXPECT_EQ(o.mic->file, f.file);
        // An empty optional equals only another empty one, so "x.wav:0:0" must give bounds that
        // are set and 0, while "y.wav:16000", with a single number, keeps its whole text as the
        // file name and sets neither.
        EXPECT_EQ(o.mic->min, f.min) << f.value;
        EXPECT_EQ(o.mic->max, f.max) << f.value;
    }
    ASSERT_TRUE(parse({"--help"}, o, error));
    EXPECT_TRUE(o.help);
    EXPECT_NE(usage().find("--frame-time SECONDS"), std::string::npos);
}

TEST(ProgramOptions, RefusesWhatItDoesNotUnderstand) {
    // Rows that share an option differ in the reason: "nan" is refused as no number, while 0 and 5
    // are numbers outside the range. NaN compares false with both bounds, so a plain range check
    // could miss it.
    const struct {
        std::vector<const char*> args;
        const char* why;
    } cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--scenario"}, "--scenario needs a value"},
        {{"--data-dir="}, "--data-dir needs a non-empty value"},
        {{"--frame-time", "fast"}, "--frame-time needs a number"},
        {{"--frame-time", "0"}, "above 0 and at most 1"},
        {{"--frame-time", "5"}, "above 0 and at most 1"},
        {{"--frame-time", "nan"}, "--frame-time needs a number"},
        {{"--frames", "-2"}, "--frames needs a whole number"},
        {{"--frames", "1.5"}, "--frames needs a whole number"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--log-level", "verbose"}, "--log-level is 'info' or 'debug', not 'verbose'"},
        {{"--scenario", "a", "--frames", "2"}, "do not go together"},
        {{"--mic", "loud"}, "--mic needs 'none' or 'sdl'"},
        {{"--mic-file", "a.wav:48000:16000"}, "MIN at most MAX"},
        {{"--mic-file="}, "--mic-file needs a sound file"},
        {{"--mic", "none", "--mic-file", "a.wav"}, "choose one input device"},
        {{"--crowd", "many"}, "--crowd needs a whole number of pilgrims from 0 to 200000, not 'many'"},
        {{"--crowd", "-5"}, "--crowd needs a whole number"},
        {{"--crowd", "200001"}, "from 0 to 200000"},
        {{"--crowd"}, "--crowd needs a value"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so neither a value nor an error text of the row before can decide
        // this one.
        Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.args[0];
        // The row holds only a piece of the message, so the wording around it may change without
        // breaking the test.
        EXPECT_NE(error.find(c.why), std::string::npos) << c.args[0] << " gave: " << error;
    }
}
