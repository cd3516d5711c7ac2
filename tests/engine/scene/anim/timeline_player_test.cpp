// The timeline player as the scripted animations use it: it plays when its object is shown and
// stops when it is hidden, reports whether it plays, moves its targets by their keys, plays its
// clips on a figure, shows objects in their spans and calls each cue's hook once per pass; and
// timeline files that cannot be played are refused where they are wrong.
#include <filesystem>

#include "tests/engine/scene/anim/anim_fixture.h"

namespace qv {
namespace {

struct HookLog {
    HookLog()
        : connection(TimelineHooks::bind("GuideVoice", [this](const CueEvent& e) { numbers.push_back(e.number); })) {}
    ~HookLog() { TimelineHooks::unbind("GuideVoice", connection); }
    std::vector<int> numbers;
    Connection connection;
};

TEST(TimelinePlayer, PlaysWhileItsObjectIsActiveAndSaysSo) {
    test::AnimData data;
    test::AnimScene s(Resources::Load<anim::Timeline>("timelines/stone_line"));
    ASSERT_TRUE(s.player->timeline);
    HookLog voice;
    EXPECT_FALSE(s.player->isPlaying());

    s.root->SetActive(true);
    EXPECT_TRUE(s.player->isPlaying()) << "from the moment its object is shown";
    EXPECT_EQ(s.player->time(), 0);
    EXPECT_NEAR(glm::length(s.camera->transform().localPosition - Vec3(0, 2, -6)), 0, 1e-5);
    EXPECT_EQ(voice.numbers, std::vector<int>{4}) << "the cue at 0 s, at once";

    s.seconds(0.75);
    EXPECT_TRUE(s.line->activeSelf()) << "inside its span";
    EXPECT_NEAR(s.pilgrim->transform().localPosition.x, 0.75f, 0.02f) << "the walk clip on the Animator";
    const float cameraX = s.camera->transform().localPosition.x;
    EXPECT_GT(cameraX, 0.0f);
    EXPECT_LT(cameraX, 1.0f) << "a smooth start moves less than a straight line would";

    // Hidden half-way: it stops and its line is left as the track says.
    s.root->SetActive(false);
    EXPECT_FALSE(s.player->isPlaying());
    EXPECT_EQ(s.player->time(), 0);
    EXPECT_FALSE(s.line->activeSelf());

    // Shown again: from the start, its first cue once more.
    s.root->SetActive(true);
    EXPECT_TRUE(s.player->isPlaying());
    EXPECT_EQ(voice.numbers, (std::vector<int>{4, 4}));
    s.seconds(2.125);
    EXPECT_EQ(voice.numbers, (std::vector<int>{4, 4, 6}));
    // Into the raised hand's fade-in: the walk gives way.
    const Vec3 p = s.pilgrim->transform().localPosition;
    EXPECT_GT(p.y, 0.0f);
    EXPECT_GT(p.x, 0.0f);
    s.seconds(0.75);
    EXPECT_TRUE(s.player->isPlaying());
    s.seconds(0.25);
    EXPECT_FALSE(s.player->isPlaying()) << "three seconds after it started, it ended by itself";
    EXPECT_EQ(voice.numbers, (std::vector<int>{4, 4, 6}));
    EXPECT_NEAR(glm::length(s.camera->transform().localPosition - Vec3(4, 2, -6)), 0, 1e-4) << "at its last key";
    EXPECT_FALSE(s.line->activeSelf());
    EXPECT_TRUE(s.root->activeSelf()) << "the player does not hide its own object";
    s.seconds(1);
    EXPECT_EQ(voice.numbers, (std::vector<int>{4, 4, 6}));
}

TEST(TimelinePlayer, ALoopingTimelineCallsEachCueOncePerPass) {
    test::AnimData data;
    test::AnimScene s(Resources::Load<anim::Timeline>("timelines/stone_line"));
    s.player->wrapMode = TimelineWrapMode::Loop;
    HookLog voice;
    int seen = 0;
    s.player->cueFired.connect([&](const CueEvent& e) {
        EXPECT_EQ(e.player, s.player);
        ++seen;
    });
    s.root->SetActive(true);
    // 10.5 s: passes start at 0, 3, 6 and 9 s; the cue at 2 s falls at 2, 5 and 8 s.
    s.seconds(10.5);
    EXPECT_TRUE(s.player->isPlaying());
    EXPECT_EQ(std::count(voice.numbers.begin(), voice.numbers.end(), 4), 4);
    EXPECT_EQ(std::count(voice.numbers.begin(), voice.numbers.end(), 6), 3);
    EXPECT_EQ(seen, 7);
    EXPECT_NEAR(s.player->time(), 1.5, 1e-3);
}

TEST(TimelinePlayer, BindingsGiveTargetsAndMissingOnesAreToldOnce) {
    test::AnimData data;
    test::AnimScene s(Resources::Load<anim::Timeline>("timelines/stone_line"));
    GameObject* main = s.world.createObject("MainCamera");
    s.player->bindings = {{"Camera", main}};
    // No line to show: the rest plays on.
    s.world.DestroyImmediate(s.line);
    log::Capture capture;
    s.root->SetActive(true);
    s.seconds(0.5);
    s.root->SetActive(false);
    s.root->SetActive(true);
    s.seconds(0.5);
    EXPECT_NEAR(main->transform().localPosition.y, 2.0f, 1e-4) << "the bound camera moves";
    EXPECT_NEAR(glm::length(s.camera->transform().localPosition), 0, 1e-6) << "the unbound child does not";
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u) << "the missing line and the unbound hook, each once";
    EXPECT_TRUE(capture.containsError("TimelinePlayer on '/Anim': the activation track 'Line' has no object"));
    EXPECT_TRUE(capture.containsError("a cue calls the hook 'GuideVoice', which nothing has bound"));
}

// The empty timeline that stands in for a broken file: looping it must not keep it playing.
TEST(TimelinePlayer, AnEmptyTimelineEndsAsItStartsLoopedOrNot) {
    test::AnimData data;
    for (TimelineWrapMode mode : {TimelineWrapMode::None, TimelineWrapMode::Loop}) {
        test::AnimScene s(std::make_shared<anim::Timeline>());
        s.player->wrapMode = mode;
        log::Capture capture;
        s.root->SetActive(true);
        EXPECT_FALSE(s.player->isPlaying());
        s.seconds(0.1);
        EXPECT_FALSE(s.player->isPlaying());
        EXPECT_EQ(s.player->time(), 0);
        EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0].text;
    }
}

TEST(TimelinePlayer, TimelineFilesThatCannotBePlayedAreRefusedWhereTheyAreWrong) {
    test::AnimData data;
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"timelines/keys_backwards",
         "assets/timelines/keys_backwards.json: $.fields.transformTracks[0].keys[1].time: keys must be in time order"},
        // The strict reader names the line of the key it does not know.
        {"timelines/unknown_field",
         "assets/timelines/unknown_field.json:6:72: $.fields.transformTracks[0].keys[0].easing"},
        {"timelines/missing", "does not exist"},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        EXPECT_FALSE(Resources::Load<anim::Timeline>(c.path)) << c.path;
        const auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(c.why), std::string::npos) << lines[0].text;
    }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(TimelinePlayer, EveryTimelineOfTheAppLoads) {
    registerSceneTypes();
    assets::clearAssetCache();
    const std::filesystem::path folder = std::filesystem::path(assets::dataRoot()) / "assets" / "timelines";
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = "timelines/" + entry.path().stem().string();
        auto timeline = Resources::Load<anim::Timeline>(path);
        EXPECT_TRUE(timeline) << path;
        if (timeline) EXPECT_GT(timeline->duration, 0) << path;
        ++loaded;
    }
    EXPECT_GT(loaded, 0) << "no timelines under " << folder;
    assets::clearAssetCache();
}

}  // namespace
}  // namespace qv
