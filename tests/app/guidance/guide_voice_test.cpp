// The guide voice player: the clip of the current UI language by voice index, a faulty index
// that changes nothing, two clips in a row, the mute that does not stop, the persistent player
// and registry across scene loads, and the clip lists taken from the clip-list asset.
#include <gtest/gtest.h>

#include "app/guidance/GuideVoiceClips.h"
#include "engine/assets/asset_registry.h"
#include "engine/scene/scene_manager.h"
#include "tests/app/guidance/guidance_test_world.h"

namespace qv::apptest {
namespace {

// Plays clips through a player and a registry built by makeGuideVoice and judges the result by the
// clip the source holds, its play time and the mixer's mute state. Clip names carry their list and
// index, so "ur05" proves both the language and the index were honoured. The shared settings
// component supplies the language and the guide voice switch, and the language must be set before
// a request because the request picks the clip. Audio moves only when frames() runs, which makes
// exact time comparisons possible. The last tests build the registry by hand to see how its lists
// are filled or reported.
class GuideVoiceTest : public GuidanceTest {
protected:
    void setLanguage(int language) { settings->Language(language); }
};

TEST_F(GuideVoiceTest, PlaysTheClipOfTheCurrentLanguageAndASecondRequestReplacesTheFirst) {
    GuideVoice g = makeGuideVoice(world);
    const struct {
        int language;
        int index;
        const char* clip;
    } cases[] = {{3, 5, "ur05"}, {1, 5, "en05"}, {2, 0, "id00"}, {0, 11, "ar11"}, {1, 11, "en11"}};
    // Language 0 reads Clips, 1 EnglishClips, 2 IndonisanClips and 3 UrduClips; index 11 is the
    // last of the twelve clips.
    for (const auto& c : cases) {
        setLanguage(c.language);
        g.player->PlayByIndex(c.index);
        EXPECT_EQ(g.playing(), c.clip);
        EXPECT_TRUE(g.source->isPlaying()) << c.clip;
        EXPECT_EQ(g.source->time(), 0.0) << c.clip << " starts from its beginning";
        // Thirty frames are half a second of a two-second clip, so the next request interrupts a
        // clip that is still playing.
        frames(30);
    }
    // The source marked off by someone is marked on again by a request.
    g.source->setEnabled(false);
    g.player->PlayByIndex(2);
    EXPECT_TRUE(g.source->enabled());
    EXPECT_TRUE(g.source->isPlaying());
}

TEST_F(GuideVoiceTest, AnIndexOutsideTheListIsLoggedAndNothingNewPlays) {
    GuideVoice g = makeGuideVoice(world, 12);
    setLanguage(1);
    g.player->PlayByIndex(3);
    // Lets the clip move off zero; otherwise a restart would go unnoticed by the time check below.
    frames(30);
    const double time = g.source->time();
    g.clips->UrduClips.clear();  // a list the scene left empty
    log::Capture cap;
    // Twelve clips have indices 0 to 11, so 12 is the first one past the end.
    g.player->PlayByIndex(12);
    g.player->PlayByIndex(-1);
    setLanguage(3);
    g.player->PlayByIndex(3);
    EXPECT_TRUE(cap.containsError("no guide clip 12 in EnglishClips (12 clips)"));
    EXPECT_TRUE(cap.containsError("no guide clip 3 in UrduClips (0 clips)"));
    EXPECT_EQ(g.playing(), "en03");
    EXPECT_EQ(g.source->time(), time) << "the clip playing was not restarted";
}

TEST_F(GuideVoiceTest, PlayTwoSoundsPlaysTheSecondArabicClipExactlyWhenTheFirstHasHadItsLength) {
    GuideVoice g = makeGuideVoice(world);
    // Shorter than the default two seconds, so the switch must follow this clip's own length.
    g.clips->EnglishClips[3] = silentClip("en03", 1.5);  // 90 frames
    setLanguage(1);
    // The first clip follows the current language, English here; the second comes from the Arabic
    // list whatever the language is.
    g.player->PlayTwoSounds(3, 7);
    EXPECT_EQ(g.playing(), "en03");
    frames(89);
    EXPECT_EQ(g.playing(), "en03");
    frames(1);
    EXPECT_EQ(g.playing(), "ar07");
    EXPECT_TRUE(g.source->isPlaying());

    // Not stopped by StopSound: the second clip still comes.
    g.player->PlayTwoSounds(3, 8);
    g.player->StopSound();
    // The wait is still the full 1.5 seconds of en03 counted from the request, although the clip
    // was silenced at once.
    frames(90);
    EXPECT_EQ(g.playing(), "ar08");
}

TEST_F(GuideVoiceTest, WithTheGuideVoiceOffClipsPlayMutedAndStillRunTheirCourse) {
    settings->settingData.guideVoice = 0;
    GuideVoice g = makeGuideVoice(world);
    frames(1);  // the player's first frame applies the setting
    EXPECT_FALSE(g.audible());
    g.player->PlayByIndex(1);
    // Sixty frames are one second, half of the clip, so it must still be playing while muted.
    frames(60);
    EXPECT_TRUE(g.source->isPlaying());
    EXPECT_NEAR(g.source->time(), 1.0, 0.02);
    EXPECT_FALSE(g.audible());

    // An explicit argument wins over the setting in both directions; the call without one goes
    // back to what the setting says.
    g.player->SetMute(false);
    EXPECT_TRUE(g.audible());
    settings->settingData.guideVoice = 1;
    g.player->SetMute(true);
    EXPECT_FALSE(g.audible());
    g.player->SetMute();
    EXPECT_TRUE(g.audible());
}

TEST_F(GuideVoiceTest, LoadingTheMainSceneAgainKeepsTheFirstPlayerAndRegistryPlaying) {
    // Each load brings a second registry and player, as returning to the main scene does. The "xx"
    // names would show if a copy's clips were used.
    world.scenes().addScene("MainScne", 1, [](Scene& into, std::string&) {
        auto registry = std::make_unique<GameObject>("GuideVoiceReference");
        registry->AddComponent<app::GuideVoiceReference>()->Clips = clipList("xx", 12, 1.0);
        into.addRoot(std::move(registry));
        auto player = std::make_unique<GameObject>("GuideVoiceController");
        player->AddComponent<app::GuideVoiceController>();
        into.addRoot(std::move(player));
        return true;
    });
    // A minute-long clip cannot run out during the two visits, so a stopped source would mean that
    // the load stopped it.
    GuideVoice g = makeGuideVoice(world, 12, 60.0);
    g.player->PlayByIndex(4);
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(world.scenes().LoadScene("MainScne"));
        frames(3);
        EXPECT_EQ(app::GuideVoiceController::instance.get(), g.player);
        EXPECT_EQ(app::GuideVoiceReference::instance.get(), g.clips);
        EXPECT_EQ(world.FindObjectOfType<app::GuideVoiceReference>(), g.clips) << "the copy is gone";
        EXPECT_TRUE(g.source->isPlaying());
        EXPECT_EQ(g.playing(), "ar04");
    }
}

TEST_F(GuideVoiceTest, ListsTheSceneLeavesEmptyComeFromTheShippedClipListAsset) {
    const auto shipped = Resources::Load<app::GuideVoiceClips>("GuideVoiceClips");
    ASSERT_NE(shipped, nullptr);
    // Created inactive so that the lists and the asset are in place before activation, which is
    // when empty lists are filled.
    GameObject* o = inactive("GuideVoiceReference");
    auto* registry = o->AddComponent<app::GuideVoiceReference>();
    registry->EnglishClips = clipList("en", 12, 1.0);  // set in the scene: kept
    registry->clipList = shipped;
    log::Capture cap;
    o->SetActive(true);
    EXPECT_FALSE(cap.containsError("has no clips"));
    EXPECT_EQ(registry->EnglishClips[5]->name(), "en05");
    // Language 1 is left out because its list was set by hand and is checked above.
    for (int language : {0, 2, 3}) {
        for (int i = 0; i < 12; ++i) {
            audio::AudioClipPtr clip = registry->clipFor(language, i);
            ASSERT_NE(clip, nullptr) << language << " " << i;
            EXPECT_GT(clip->length(), 1.0);
        }
    }
    EXPECT_EQ(registry->clipFor(3, 7), shipped->UrduClips[7]);
}

TEST_F(GuideVoiceTest, ARegistryWithoutListsSaysWhichAreMissing) {
    // The capture must exist before the spawn, since the registry reports its empty lists as it
    // comes up.
    log::Capture cap;
    spawn<app::GuideVoiceReference>("GuideVoiceReference");
    for (const char* list : {"Clips", "EnglishClips", "IndonisanClips", "UrduClips"})
        EXPECT_TRUE(cap.containsError(std::string("the list ") + list + " has no clips")) << list;
}

}  // namespace
}  // namespace qv::apptest
