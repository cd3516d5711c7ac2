// Reading scenario files: the lexer, REF forms, every verb's good form, and a table of bad
// lines with the message each must give, located as file:line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scenario/lexer.h"
#include "engine/scenario/ref_path.h"
#include "engine/scenario/script.h"

using namespace qv;
using namespace qv::scenario;

namespace {

// A line (or a REF) and a piece of the message that refusing it must give.
struct Refusal {
    const char* text;
    // Looked for anywhere in the message, so a row gives only the part that tells its refusal from
    // others.
    const char* why;
};

// Parses text that must be good and returns the script. It uses EXPECT because ASSERT needs a
// function returning void, so a failed parse still returns; tests that index into many commands
// assert their number first.
Script parseOk(const std::string& text) {
    Script s;
    std::vector<std::string> errors;
    EXPECT_TRUE(parseScript(text, "t.scenario", s, errors)) << (errors.empty() ? "" : errors[0]);
    return s;
}

}  // namespace

TEST(ScenarioLexer, SplitsOnSpacesKeepsQuotedTextAndDropsComments) {
    std::vector<Token> t;
    std::string why;
    // Four tokens are expected: a quoted part may hold spaces and be followed directly by more
    // text, a # inside quotes is text, and the # outside them ends the line.
    ASSERT_TRUE(splitTokens("  expect  \"/A/Main Menu\".text == \"a # b \\\"c\\\"\"  # trailing", t, why));
    ASSERT_EQ(t.size(), 4u);
    // The raw token keeps its quotes and backslashes. Later steps can thus tell a quoted string
    // from a bare word, and only unquote takes them off.
    EXPECT_EQ(t[1].raw, "\"/A/Main Menu\".text");
    EXPECT_EQ(t[3].raw, "\"a # b \\\"c\\\"\"");
    EXPECT_EQ(unquote(t[3].raw), "a # b \"c\"");
    // Columns count from 1. Two spaces, expect, two spaces, the 19 characters of the REF and one
    // space fill columns 1 to 30, so == starts at 31.
    EXPECT_EQ(t[2].column, 31u);
    // An unescaped quote in the middle means the token is not one quoted string, even though it
    // starts and ends with a quote.
    EXPECT_FALSE(isQuotedString("\"a\"b\""));
    // The text holds both characters that need escaping, a quote and a backslash, and must come
    // back unchanged.
    EXPECT_EQ(unquote(quote("x \"y\" \\ z")), "x \"y\" \\ z");
    // The column given is that of the opening quote, not the end of the line: type takes 1 to 4,
    // /A takes 6 and 7, and the quote stands at 9.
    EXPECT_FALSE(splitTokens("type /A \"unterminated", t, why));
    EXPECT_NE(why.find("column 9"), std::string::npos) << why;
}

TEST(ScenarioRef, ReadsHeadsMembersAndIndices) {
    struct Case {
        const char* text;
        const char* head;
        bool path;
        // Each .name and each [index] is a step of its own, so QuizPanel.buttons[1].interactable
        // has three. In a path the slashes belong to the head, and quotes keep a dot in an
        // object's name, as in Panel.001, from starting a step.
        std::size_t steps;
    } cases[] = {
        {"UmraSteps", "UmraSteps", false, 0},
        {"UmraSteps.currentStep", "UmraSteps", false, 1},
        {"QuizPanel.buttons[1].interactable", "QuizPanel", false, 3},
        {"/Canvas/Quiz.QuizPanel.text", "/Canvas/Quiz", true, 2},
        {"\"/Canvas/Main Menu\".Button", "/Canvas/Main Menu", true, 1},
        {"/Canvas/\"Panel.001\"/Child[0]", "/Canvas/Panel.001/Child", true, 1},
        {"/Root", "/Root", true, 0},
    };
    for (const Case& c : cases) {
        RefPath p;
        std::string why;
        // Stops the test at a REF that does not parse, since its parts would mean nothing.
        ASSERT_TRUE(parseRef(c.text, p, why)) << c.text << ": " << why;
        EXPECT_EQ(p.head, c.head) << c.text;
        EXPECT_EQ(p.headIsPath, c.path) << c.text;
        EXPECT_EQ(p.steps.size(), c.steps) << c.text;
    }
    RefPath p;
    std::string why;
    ASSERT_TRUE(parseRef("QuizPanel.buttons[12].text", p, why));
    // The steps are buttons, [12] and text, so the index sits at position 1. Two digits show that
    // the whole number is read, not just its first digit.
    EXPECT_EQ(p.steps[1].index, 12u);
    // The parent drops the last step only and keeps the rest as it was written.
    EXPECT_EQ(p.parent().text, "QuizPanel.buttons[12]");
}

TEST(ScenarioRef, RefusesMalformedRefs) {
    // The rows cover a missing or badly started head, a dot with no name after it, an index that
    // is no number or is never closed, and paths with an empty, trailing or unclosed part.
    const Refusal cases[] = {
        {"", "missing"},
        {"3abc", "not a REF"},
        {"A.", "a name must follow '.'"},
        {"A..b", "a name must follow '.'"},
        {"A[x]", "whole number"},
        {"A[1", "whole number"},
        {"A-b", "unexpected '-'"},
        {"/", "names no object"},
        {"/A//B", "empty"},
        {"/A/", "ends with '/'"},
        {"/A/\"B", "not closed"},
    };
    for (const Refusal& c : cases) {
        // Both are made anew for each row, so a message left by one REF cannot pass for the next
        // one's.
        RefPath p;
        std::string why;
        EXPECT_FALSE(parseRef(c.text, p, why)) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " gave: " << why;
    }
}

TEST(ScenarioScript, ReadsEveryVerbIntoItsCommand) {
    Script s = parseOk(
        "# a comment line\n"
        "\n"
        "frames 3\n"
        "wait 0.5\n"
        "wait-until UmraSteps.currentStep >= 2 10\n"
        "wait-until /Player.position == 1 0 2 5\n"
        "click /Canvas/Start\n"
        "key Escape\n"
        "type /Canvas/Name \"Ahmad Ali\"\n"
        "axis \"Mouse X\" -0.5 2\n"
        "call GameSceneManager.OpenScene \"MainScne\" 3 true Umraa\n"
        "set PlayTypeManager.currentPlayType Umraa\n"
        "place /Player 1 2.5 -3\n"
        "pref-set Language string \"ur\"\n"
        "pref-set Visits int 4\n"
        "pref-set Volume float 0.75\n"
        "pref-delete Stale\n"
        "expect QuizPanel.target == none\n"
        "expect-pref Visits > 3\n"
        "expect-pref Stale absent\n"
        "expect-log \"Loaded\"\n"
        "expect-no-log \"error\"\n"
        "expect-file recordings/a.wav size 44\n"
        "expect-file prefs.sqlite3 exists\n"
        "screenshot shots/menu.png\n"
        "expect-file big.bin size 9223372036854775807\n"
        "record clips/a.rgba 2.5\n");
    // Asserted before the indexing below, which would run past the end if a line had been dropped.
    // The comment and the blank line give no command.
    ASSERT_EQ(s.commands.size(), 25u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].count, 3);
    // The number after the value is the timeout: in >= 2 10 the value is 2 and the wait lasts at
    // most 10 seconds.
    EXPECT_EQ(c[2].seconds, 10);
    EXPECT_EQ(c[2].values[0].value.i, 2);
    // Of the four numbers 1 0 2 5, the first three make the position and the last is the timeout.
    EXPECT_EQ(c[3].values[0].value.kind, ValueKind::Vec3);
    EXPECT_EQ(c[3].seconds, 5);
    EXPECT_EQ(c[6].text, "Ahmad Ali");
    EXPECT_EQ(c[7].name, "Mouse X");
    EXPECT_FLOAT_EQ(c[7].number, -0.5);
    // The arguments are the quoted MainScne, 3, true and the bare word Umraa. Quotes make a
    // string; a bare word that is neither a number nor a keyword is kept as the name of an enum
    // member.
    ASSERT_EQ(c[8].values.size(), 4u);
    EXPECT_EQ(c[8].values[0].value.s, "MainScne");
    EXPECT_EQ(c[8].values[3].value.kind, ValueKind::Enum);
    EXPECT_EQ(c[10].position, Vec3(1, 2.5f, -3));
    EXPECT_EQ(c[11].prefType, PrefType::String);
    EXPECT_EQ(c[13].prefType, PrefType::Float);
    EXPECT_EQ(c[15].values[0].value.kind, ValueKind::Null);
    // An empty op is what marks the absent form, since there is no comparison to make.
    EXPECT_TRUE(c[17].op.empty());
    EXPECT_EQ(c[20].fileCheck, FileCheck::Size);
    // The same count field holds the number of frames for one verb and a size in bytes for
    // another.
    EXPECT_EQ(c[20].count, 44);
    EXPECT_EQ(c[22].name, "shots/menu.png");
    // The largest 64-bit value must come through exactly, which a detour through a double would
    // not allow. The limit on frames does not apply to file sizes.
    EXPECT_EQ(c[23].count, INT64_MAX);
    EXPECT_EQ(c[24].verb, Verb::Record);
    EXPECT_EQ(c[24].name, "clips/a.rgba");
    // The length of a recording is kept in number, while the timeouts of the waits are kept in
    // seconds.
    EXPECT_EQ(c[24].number, 2.5);
    EXPECT_EQ(verbName(c[2].verb), std::string("wait-until"));
    // The comment is dropped before the optional timeout is looked for, so the default applies.
    EXPECT_EQ(parseOk("wait-until A.b == 1 # no timeout\n").commands[0].seconds, kDefaultWaitTimeout);
}

TEST(ScenarioScript, ReadsTheWalks) {
    const Script s =
        parseOk("walk-to 3 -4.5\nwalk-to 3 -4.5 20\nwalk-around 7\nwalk-around 0.5 cw\nwalk-around 1 ccw\n");
    ASSERT_EQ(s.commands.size(), 5u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].verb, Verb::WalkTo);
    // The command gives X and Z only; the height is filled in as 0.
    EXPECT_EQ(c[0].position, Vec3(3, 0, -4.5f));
    // Without a third number a walk gets the same default time limit as wait-until.
    EXPECT_EQ(c[0].seconds, kDefaultWaitTimeout);
    EXPECT_EQ(c[1].seconds, 20);
    EXPECT_EQ(c[2].verb, Verb::WalkAround);
    EXPECT_EQ(c[2].number, 7);
    EXPECT_FALSE(c[2].clockwise) << "counter-clockwise unless told";
    EXPECT_EQ(c[3].number, 0.5);
    // Only cw sets the flag, so leaving the direction out and writing ccw give the same command.
    EXPECT_TRUE(c[3].clockwise);
    EXPECT_FALSE(c[4].clockwise);
}

TEST(ScenarioScript, ReportsEachBadLineWithFileAndLine) {
    // Several rows sit just past a limit: 10000001 frames is one too many, and 1e400 is too big
    // for a double yet gets the ordinary range message. A wait may be 0 seconds, but a timeout
    // must be above 0. The path a/../../b is refused because it goes into a, back out, and then
    // one level above the data folder.
    const Refusal cases[] = {
        {"clik /A", "unknown command 'clik' (the commands are frames, wait, wait-until"},
        {"frames", "frames: expected frames N"},
        {"frames 2.5", "N must be a whole number"},
        {"frames -1", "N must be a whole number"},
        {"frames 1 2", "found more: 2"},
        {"frames 9223372036854775807", "N must be a whole number from 0 to 10000000"},
        {"frames 10000001", "N must be a whole number from 0 to 10000000"},
        {"wait soon", "the time must be a number"},
        {"wait -1", "the time must be a number of seconds from 0 to 86400 (a day of game time)"},
        {"wait 1e12", "from 0 to 86400"},
        {"wait 1e300", "from 0 to 86400"},
        {"wait 1e400", "from 0 to 86400"},
        {"wait-until A.b == 1 0", "the timeout must be a number of seconds above 0 and up to 86400"},
        {"wait-until A.b == 1 1e12", "the timeout must be a number of seconds above 0 and up to 86400"},
        {"wait-until A.b", "REF OP VALUE [TIMEOUT_SECONDS]"},
        {"expect A.b = 3", "'=' is not a comparison"},
        {"expect A.b == 1 2 3 4", "one value or three numbers"},
        {"expect A.b == 1 x 3", "three values must be numbers"},
        {"expect A.b == 'single'", "is not a value"},
        {"expect A. == 1", "a name must follow '.'"},
        {"click", "click REF"},
        {"click 3", "is not a REF"},
        {"key Esc", "no key is named 'Esc'"},
        {"type /A", "type REF TEXT"},
        {"axis Horizontal fast 1", "the axis value must be a number"},
        {"axis Horizontal 1", "axis NAME VALUE SECONDS"},
        {"axis Horizontal 1e300 1", "the axis value must be a number from"},
        {"axis Horizontal 1 1e9", "the time must be a number of seconds from 0 to 86400"},
        {"call /A/B", "names no operation"},
        {"call A.M \"x", "has no closing"},
        {"call A.M 1x", "is not a value"},
        {"set A.b", "set REF VALUE"},
        {"place /A 1 2", "place REF X Y Z"},
        {"place /A 1 2 z", "X Y Z must be numbers"},
        {"walk-to 3", "walk-to X Z [SECONDS]"},
        {"walk-to 3 north", "X and Z must be numbers"},
        {"walk-to 3 4 0", "the time must be a number of seconds above 0 and up to 86400"},
        {"walk-to 3 4 1e12", "the time must be a number of seconds above 0 and up to 86400"},
        {"walk-to 3 4 5 6", "found more: 6"},
        {"walk-around", "walk-around LAPS [cw|ccw]"},
        {"walk-around seven", "the number of laps must be a number"},
        {"walk-around 0", "above 0"},
        {"walk-around 7 left", "cw (clockwise) or ccw (counter-clockwise), not 'left'"},
        {"pref-set K bool true", "int, float or string"},
        {"pref-set K int 1.5", "whole number"},
        {"pref-set K int 99999999999", "whole number"},
        {"pref-set K string bare", "in double quotes"},
        {"pref-delete", "pref-delete KEY"},
        {"expect-pref K missing", "expect-pref KEY OP VALUE or expect-pref KEY absent"},
        {"expect-log Loaded", "must be in double quotes"},
        {"expect-no-log", "expect-no-log \"TEXT\""},
        {"expect-file /etc/passwd exists", "must be relative to the data folder"},
        {"expect-file ../outside exists", "may not leave the data folder"},
        {"expect-file a/../../b absent", "may not leave the data folder"},
        {"expect-file a.txt big", "is not exists, absent or size N"},
        {"expect-file a.txt size -3", "whole number of bytes"},
        {"expect-file a.txt exists now", "found more"},
        {"screenshot shot.jpg", "a .png file"},
        {"screenshot ../shot.png", "may not leave the data folder"},
        {"record clip.rgba", "record FILE SECONDS"},
        {"record ../clip.rgba 3", "may not leave the data folder"},
        {"record clip.rgba soon", "the time"},
    };
    for (const Refusal& c : cases) {
        Script s;
        std::vector<std::string> errors;
        EXPECT_FALSE(parseScript(std::string("frames 1\n") + c.text + "\n", "bad.scenario", s, errors)) << c.text;
        // One bad line must give exactly one error, with no follow-on complaints about the same
        // line.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // With a start position of 0, rfind matches only at the beginning, so this tests that the
        // message opens with the file and line.
        EXPECT_EQ(errors[0].rfind("bad.scenario:2: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << c.text << " gave: " << errors[0];
    }
}

TEST(ScenarioScript, CollectsEveryErrorOfAFile) {
    Script s;
    std::vector<std::string> errors;
    // Parsing goes on after a bad line, so both mistakes are reported, and the good line between
    // them still counts. The last line ends in a carriage return and newline and must be numbered
    // like any other.
    EXPECT_FALSE(parseScript("frames x\nframes 1\nwiat 2\r\n", "f.scenario", s, errors));
    ASSERT_EQ(errors.size(), 2u);
    // Thirteen characters cover the ten of the file name and the line number between its two
    // colons.
    EXPECT_EQ(errors[0].substr(0, 13), "f.scenario:1:");
    EXPECT_EQ(errors[1].substr(0, 13), "f.scenario:3:");
}

// A file saved with a byte-order mark reads as the data reader reads one; a binary passed by
// mistake is one line about the first line that is not text, with none of its bytes in it.
TEST(ScenarioScript, ReadsUtf8TextOnly) {
    // The mark is three bytes ahead of the first verb; if it were not skipped, the word read would
    // not be frames. The literal is split so that the f is not taken as another hex digit of the
    // escape.
    EXPECT_EQ(parseOk("\xEF\xBB\xBF"
                      "frames 2\n")
                  .commands.at(0)
                  .count,
              2);
    // Characters of more than one byte are allowed inside quotes and must come through byte for
    // byte.
    EXPECT_EQ(parseOk("expect-log \"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\"\n").commands.at(0).text,
              "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\n\xFF\xFE\x1B[2J\n", 22);
    using namespace std::string_literals;
    const struct {
        // A std::string built with the s suffix keeps the zero byte at the end of the last row.
        std::string text;
        const char* why;
    } cases[] = {
        {"frames 1\n\x89PNG rest"s, "t.scenario:2: the line is not UTF-8 text; is it a scenario file?"},
        {"frames 1\nframes \x1B[31m1"s, "t.scenario:2: the line holds the control character U+001B"},
        {"frames 1\nclick /A\0"s, "t.scenario:2: the line holds the control character U+0000"},
    };
    for (const auto& c : cases) {
        // Each text is tried alone and again with binary lines after it. The answer must be the
        // same single error about the first bad line, so the later lines add nothing.
        for (const std::string& text : {c.text, c.text + "\n" + png}) {
            Script s;
            std::vector<std::string> errors;
            EXPECT_FALSE(parseScript(text, "t.scenario", s, errors)) << c.text;
            ASSERT_EQ(errors.size(), 1u) << c.text;
            EXPECT_EQ(errors[0].rfind(c.why, 0), 0u) << errors[0];
            // The message may hold printable ASCII only, so an escape sequence in the file cannot
            // reach the terminal. Bytes of 0x80 and up fail the test whether char is signed or
            // not: they are either negative or above the upper bound.
            for (const char ch : errors[0]) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << errors[0];
        }
    }
}

TEST(ScenarioScript, LoadingRefusesMissingFoldersAndOversizedFiles) {
    Script s;
    std::vector<std::string> errors;
    EXPECT_FALSE(loadScript("/nonexistent/x.scenario", s, errors));
    // The list is not cleared between these calls, so the newest message is the one at the back.
    EXPECT_NE(errors.back().find("no such scenario file"), std::string::npos);
    // A folder exists but cannot be read as a script, so it gets a message different from that of
    // a missing file.
    EXPECT_FALSE(loadScript(std::filesystem::temp_directory_path().string(), s, errors));
    EXPECT_NE(errors.back().find("not a plain file"), std::string::npos);
    const auto big = std::filesystem::temp_directory_path() / "qv_big.scenario";
    {
        // The braces close the stream, which writes out everything still buffered before the file
        // is loaded.
        std::ofstream out(big);
        std::string line(1023, '#');
        // Each line is 1023 characters and a newline, 1024 bytes, and 4097 of them come to 4 MiB
        // plus 1024 bytes. They are all comments, so nothing but the size can be the reason for
        // refusing the file.
        for (int k = 0; k < 4 * 1024 + 1; ++k) out << line << '\n';
    }
    EXPECT_FALSE(loadScript(big.string(), s, errors));
    EXPECT_NE(errors.back().find("larger than 4 MiB"), std::string::npos);
    std::filesystem::remove(big);
    // Drops the messages of the refused files before the last load, which must succeed with the
    // same script object.
    errors.clear();
    EXPECT_TRUE(loadScript(std::string(QV_FIXTURES_DIR) + "/scenarios/menu_passes.scenario", s, errors));
    EXPECT_GT(s.commands.size(), 10u);
}
