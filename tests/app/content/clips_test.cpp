// The shipped clips and settings: four guide clip lists in the order of the voice index, each
// clip a real, decodable mono Ogg file with a text behind it; ambient loops that do not fall
// silent at their seams; and settings that name a store page, a translation host and an ambient
// folder that holds the file the sound loader asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/assets/data_root.h"
#include "engine/audio/decode.h"
#include "tests/app/content/content_files.h"

namespace qv::apptest::content {
namespace {

constexpr std::size_t kVoiceIndices = 12;  // 0 to 11: every rite step that asks for a clip

std::string dataFile(const std::string& relative) {
    return sourcePath("data/" + relative);
}

bool startsWithOggHeader(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char magic[4] = {};
    const bool ok = std::fread(magic, 1, 4, f) == 4 && std::string(magic, 4) == "OggS";
    std::fclose(f);
    return ok;
}

// Root mean square of `seconds` of the clip from `from` seconds on (mono).
double rms(const audio::AudioClip& clip, double from, double seconds) {
    const auto frames = static_cast<std::int64_t>(seconds * clip.frequency());
    std::vector<float> v(static_cast<std::size_t>(frames * clip.channels()));
    EXPECT_TRUE(clip.getData(v, static_cast<std::int64_t>(from * clip.frequency())));
    double sum = 0;
    for (float x : v) sum += double(x) * x;
    return std::sqrt(sum / v.size());
}

TEST(GuideClips, FourListsInVoiceIndexOrderOfDecodableClipsEachWithItsText) {
    const nlohmann::json asset = readJson("data/assets/GuideVoiceClips.json");
    EXPECT_EQ(asset.at("version"), 1);
    EXPECT_EQ(asset.at("type"), "GuideVoiceClips");
    // The lists of GuideVoiceReference, by UI language, and the folder of each.
    const std::pair<const char*, const char*> lists[] = {
        {"Clips", "ar"}, {"EnglishClips", "en"}, {"IndonisanClips", "id"}, {"UrduClips", "ur"}};
    ASSERT_EQ(asset.at("fields").size(), std::size(lists));
    std::size_t firstLength = 0;
    for (const auto& [name, folder] : lists) {
        const nlohmann::json& list = asset.at("fields").at(name);
        ASSERT_GE(list.size(), kVoiceIndices) << name;
        // Entry i is the same guidance in every language, so the lists are equally long.
        if (firstLength == 0) firstLength = list.size();
        EXPECT_EQ(list.size(), firstLength) << name;
        EXPECT_EQ(readGuideSections(folder).size(), list.size())
            << name << ": a clip without its text, or a text without its clip";
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = list[i].get<std::string>();
            char expected[64];
            std::snprintf(expected, sizeof expected, "media/audio/guide/%s/%02zu.ogg", folder, i);
            EXPECT_EQ(path, expected) << name << "[" << i << "]";
            std::string why;
            EXPECT_TRUE(assets::isSafeDataPath(path, why)) << path << ": " << why;
            ASSERT_TRUE(std::filesystem::is_regular_file(dataFile(path)))
                << path << " is missing: run tools/make_guide_clips.py";
            EXPECT_TRUE(startsWithOggHeader(dataFile(path))) << path;
            const auto clip = audio::loadClipFile(dataFile(path));
            ASSERT_NE(clip, nullptr) << path << " does not decode";
            EXPECT_EQ(clip->channels(), 1) << path;
            // Long enough to say something, short enough to be one step's guidance.
            EXPECT_GT(clip->length(), 5.0) << path;
            EXPECT_LT(clip->length(), 90.0) << path;
            EXPECT_GT(rms(*clip, 0, clip->length() - 0.1), 0.01) << path << " is (nearly) silent";
            // A scene opens its clips from their pages alone; that shape must be the decoded one.
            const auto opened = audio::openClipFile(dataFile(path));
            ASSERT_NE(opened, nullptr) << path;
            EXPECT_EQ(opened->samples(), clip->samples()) << path;
            EXPECT_EQ(opened->frequency(), clip->frequency()) << path;
            EXPECT_EQ(opened->channels(), clip->channels()) << path;
        }
    }
}

TEST(AmbientClips, LoopsDoNotFallSilentAtTheirSeamAndTheCallToPrayerEnds) {
    const nlohmann::json fields = readJson("data/assets/AmbientClips.json").at("fields");
    const struct {
        const char* source;
        bool loops;
    } sources[] = {{"peopleSound", true}, {"birdSound", true}, {"adanSound", false}};
    for (const auto& s : sources) {
        const std::string path = fields.at(s.source).get<std::string>();
        const auto clip = audio::loadClipFile(dataFile(path));
        ASSERT_NE(clip, nullptr) << s.source << ": " << path << " does not decode";
        if (s.loops) {
            EXPECT_EQ(clip->channels(), 1) << path;
            EXPECT_GE(clip->length(), 10.0) << path;
            EXPECT_LE(clip->length(), 20.0) << path;
            // A loop that is quiet at either end is heard as a gap each time it wraps.
            const double whole = rms(*clip, 0, clip->length() - 0.01);
            EXPECT_GT(rms(*clip, 0, 0.25), whole / 4) << path << " starts quietly";
            EXPECT_GT(rms(*clip, clip->length() - 0.26, 0.25), whole / 4) << path << " ends quietly";
        } else {
            // The placeholder, or a licensed recording in its place (docs/content.md). The crowd
            // and the birds start when it ends, so it must end.
            EXPECT_LE(clip->channels(), 2) << path;
            EXPECT_GE(clip->length(), 5.0) << path;
            EXPECT_LE(clip->length(), 360.0) << path;
        }
    }
}

TEST(Settings, NameAStorePageOnItsHostNoBuiltInTranslationHostAndAnAmbientFolderWithItsClip) {
    const nlohmann::json settings = readJson("data/settings.json");
    const std::string store = settings.at("storePageUrl");
    EXPECT_EQ(store.rfind("https://" + settings.at("storePageHost").get<std::string>() + "/", 0), 0u)
        << "an https address on storePageHost: " << store;
    const std::string host = settings.at("translationHost");
    // None is built in: the authoring tools send nothing until one is set.
    EXPECT_EQ(host.find_first_of("/:? "), std::string::npos) << "a host name only, without scheme or path: " << host;
    const std::string folder = settings.at("ambientSoundFolder");
    std::string why;
    ASSERT_TRUE(assets::isSafeDataPath(folder, why)) << folder << ": " << why;
    // The file-loading sound player asks its folder for this one file.
    const auto clip = audio::loadClipFile(dataFile(folder + "/11.wav"));
    ASSERT_NE(clip, nullptr) << folder << "/11.wav";
    EXPECT_GE(clip->length(), 10.0);
}

}  // namespace
}  // namespace qv::apptest::content
