/*
 * Looks fonts up by name and asks them which code points they can draw, using the real font files.
 * A registry hands out shared fonts, and a font opens its file at the first question about it, so
 * a bad path shows up there and not at construction. The failure cases read the log through a
 * Capture, while the fixture silences only the echo to stderr. Tests that add fonts use a registry
 * of their own, which leaves the shared instance unchanged.
 */
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/text/font_registry.h"

namespace qv::text {
namespace {

class FontTest : public ::testing::Test {
protected:
    // The missing-font cases log errors on purpose; keep them out of the test output.
    void SetUp() override { log::setEchoToStderr(false); }
};

TEST_F(FontTest, AmiriCoversArabicUrduAndLatin) {
    auto amiri = FontRegistry::instance().find("Amiri");
    ASSERT_TRUE(amiri);
    EXPECT_EQ(amiri->name(), "Amiri");
    ASSERT_TRUE(amiri->isAvailable()) << amiri->path();
    // These are forms the shaper puts out: the lam-alef ligature, isolated heh goal and final yeh
    // barree. A font without them could not draw shaped text, even if it had the plain letters.
    for (char32_t cp : {U'\uFEFB', U'\uFBA6', U'\uFBAF', U'A'}) {
        EXPECT_TRUE(amiri->hasGlyph(cp)) << std::hex << static_cast<unsigned>(cp);
    }
    EXPECT_FALSE(amiri->hasGlyph(0x10FFFD)) << "a private-use code point has no glyph";
}

TEST_F(FontTest, DejaVuSansHasLatinButNotUrduHehGoal) {
    auto dejavu = FontRegistry::instance().find("DejaVuSans");
    ASSERT_TRUE(dejavu);
    ASSERT_TRUE(dejavu->isAvailable()) << dejavu->path();
    EXPECT_TRUE(dejavu->hasGlyph(U'A'));
    EXPECT_FALSE(dejavu->hasGlyph(0xFBA6));
}

TEST_F(FontTest, NastaliqDrawsUrduInTheTallerLineItIsGiven) {
    auto nastaliq = FontRegistry::instance().find("NotoNastaliqUrdu");
    ASSERT_TRUE(nastaliq);
    ASSERT_TRUE(nastaliq->isAvailable()) << nastaliq->path() << " (fonts-noto-core, installed by scripts/setup)";
    // Plain Urdu letters and the digit four, not the presentation forms asked of Amiri above.
    for (char32_t cp : {U'\u06C1', U'\u06BE', U'\u06D2', U'\u06F4'}) EXPECT_TRUE(nastaliq->hasGlyph(cp));
    EXPECT_FALSE(nastaliq->hasGlyph(U'A')) << "Latin comes from the fallbacks";
    ASSERT_TRUE(nastaliq->traits().lineMetrics);
    EXPECT_GT(nastaliq->traits().lineMetrics->lineHeight, 2.0f);
}

TEST_F(FontTest, DefaultIsAmiri) {
    auto& registry = FontRegistry::instance();
    EXPECT_EQ(registry.find("Default"), registry.find("Amiri"));
}

TEST_F(FontTest, MissingFileLogsOnceAndReportsNoGlyphs) {
    // In place before the font is made, so it can show that construction logs nothing. The first
    // hasGlyph then fails to open the file, and the later calls must remember that: four
    // questions, one line.
    log::Capture cap;
    Font font("Broken", "/nonexistent/qv/Broken.ttf");
    EXPECT_TRUE(cap.lines().empty()) << "the file is opened on first use only";
    EXPECT_FALSE(font.hasGlyph(U'A'));
    EXPECT_FALSE(font.hasGlyph(0xFEFB));
    EXPECT_FALSE(font.isAvailable());
    EXPECT_EQ(font.face(), nullptr);
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_TRUE(cap.containsError("Broken"));
    EXPECT_TRUE(cap.containsError("/nonexistent/qv/Broken.ttf"));
}

TEST_F(FontTest, FileThatIsNotAFontLogsAndReportsNoGlyphs) {
    const auto path = std::filesystem::temp_directory_path() / "qv_font_test_not_a_font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // font reads it.
    std::ofstream(path) << "not a font";
    log::Capture cap;
    Font font("Garbage", path.string());
    EXPECT_FALSE(font.hasGlyph(U'A'));
    EXPECT_EQ(cap.lines().size(), 1u);
    EXPECT_TRUE(cap.containsError("Garbage"));
    std::filesystem::remove(path);
}

TEST_F(FontTest, RegistryAddsFindsAndReplacesByName) {
    FontRegistry registry;
    const std::string amiriPath = registry.find("Amiri")->path();

    auto added = registry.add("Quran", amiriPath);
    EXPECT_EQ(registry.find("Quran"), added);
    EXPECT_TRUE(added->hasGlyph(0xFEFB));

    // Adding succeeds although the file does not exist, because it is not opened here.
    auto replacement = registry.add("Quran", "/nonexistent/qv/Other.ttf");
    EXPECT_EQ(registry.find("Quran"), replacement);
    EXPECT_TRUE(added->hasGlyph(0xFEFB)) << "a holder of the old font keeps it";

    log::Capture cap;
    EXPECT_EQ(registry.find("NoSuchFont"), nullptr);
    EXPECT_TRUE(cap.containsError("NoSuchFont"));
    // A failed lookup must not leave an entry behind under that name.
    EXPECT_FALSE(registry.contains("NoSuchFont"));
}

TEST_F(FontTest, LocatesAFontFileByNameWhenNoCandidateExists) {
    const auto dir = std::filesystem::temp_directory_path() / "qv_font_locate_test";
    std::filesystem::create_directories(dir / "nested");
    std::ofstream(dir / "nested" / "Sample.ttf") << "x";

    // No candidate exists, so the folder is searched, subfolders included, for the candidate's
    // file name. The name is enough: the file holds just "x". When the search finds nothing
    // either, the candidate comes back as it was given.
    EXPECT_EQ(FontRegistry::locateFontFile({"/nonexistent/Sample.ttf"}, dir.string()),
              (dir / "nested" / "Sample.ttf").string());
    EXPECT_EQ(FontRegistry::locateFontFile({"/nonexistent/Missing.ttf"}, dir.string()), "/nonexistent/Missing.ttf");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv::text
