// The guide clip panel, which lets the guide voice be heard while it is open whatever the
// setting says, and stops it and applies the setting again when it closes; and the guide
// language panel, whose three buttons only close it.
#include <gtest/gtest.h>

#include "app/common/UIMainMenueReferene.h"
#include "app/guidance/GuideLangugePanel.h"
#include "app/guidance/GuidevoicePanel.h"
#include "engine/scenario/harness.h"
#include "engine/ui/button.h"
#include "tests/app/guidance/guidance_test_world.h"

namespace qv::apptest {
namespace {

class GuidePanelsTest : public GuidanceTest {
protected:
    GuidePanelsTest() {
        settings->settingData.guideVoice = 0;
        guide = makeGuideVoice(world);

        GameObject* r = inactive("Registry");
        registry = r->AddComponent<app::UIMainMenueReferene>();
        registry->ProfilePanel = Ref<GameObject>(world.createObject("ProfilePanel"));
        r->SetActive(true);

        clipsPanel = world.createObject("GuideUserPanel", &registry->ProfilePanel->transform(), false);
        auto* panel = clipsPanel->AddComponent<app::GuidevoicePanel>();
        panel->backButton = button(clipsPanel, "back");
        frames(1);
    }

    Ref<ui::Button> button(GameObject* parent, const std::string& name) {
        return Ref<ui::Button>(world.createObject(name, &parent->transform())->AddComponent<ui::Button>());
    }

    GuideVoice guide;
    app::UIMainMenueReferene* registry = nullptr;
    GameObject* clipsPanel = nullptr;
    scenario::Harness h{world};
};

TEST_F(GuidePanelsTest, TheClipPanelLiftsTheMuteWhileOpenThenStopsTheClipAndMutesAgain) {
    guide.player->PlayByIndex(2);
    ASSERT_FALSE(guide.audible());
    clipsPanel->SetActive(true);
    frames(1);
    EXPECT_TRUE(guide.audible());
    EXPECT_TRUE(guide.source->isPlaying());
    guide.player->PlayByIndex(6);  // a row's play button
    EXPECT_TRUE(guide.audible());

    ASSERT_TRUE(h.click("/ProfilePanel/GuideUserPanel/back"));
    EXPECT_FALSE(clipsPanel->activeSelf());
    EXPECT_FALSE(guide.source->isPlaying());
    EXPECT_FALSE(guide.audible());

    // With the guide voice on, closing leaves the source audible.
    settings->settingData.guideVoice = 1;
    clipsPanel->SetActive(true);
    clipsPanel->SetActive(false);
    EXPECT_TRUE(guide.audible());
}

TEST_F(GuidePanelsTest, TheBackKeyClosesTheClipPanelOnlyWhileTheProfileIsShowing) {
    clipsPanel->SetActive(true);
    frames(1);
    ASSERT_TRUE(h.key("Escape"));
    EXPECT_FALSE(clipsPanel->activeSelf());

    // Placed elsewhere, with the profile hidden: the key is not its business.
    clipsPanel->transform().SetParent(nullptr);
    registry->ProfilePanel->SetActive(false);
    clipsPanel->SetActive(true);
    frames(1);
    ASSERT_TRUE(h.key("Escape"));
    EXPECT_TRUE(clipsPanel->activeSelf());
}

TEST_F(GuidePanelsTest, EveryButtonOfTheGuideLanguagePanelOnlyClosesIt) {
    GameObject* o = inactive("GuideLanguagePanel");
    auto* panel = o->AddComponent<app::GuideLangugePanel>();
    panel->backButton = button(o, "back");
    panel->ArabicButton = button(o, "Arabic");
    panel->EnglishButton = button(o, "English");
    const app::SettingData before = settings->settingData;
    for (const char* name : {"back", "Arabic", "English"}) {
        o->SetActive(true);
        frames(1);
        ASSERT_TRUE(h.click(std::string("/GuideLanguagePanel/") + name));
        EXPECT_FALSE(o->activeSelf()) << name;
        EXPECT_EQ(settings->settingData.language, before.language) << name;
        EXPECT_EQ(settings->settingData.guideVoice, before.guideVoice) << name;
    }
}

}  // namespace
}  // namespace qv::apptest
