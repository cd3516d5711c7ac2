// Settings: fresh-install defaults, loading on the first frame, the language change that tells
// the labels before it writes the store, and values that would index out of range.
#include <gtest/gtest.h>

#include "app/common/GameConstant.h"
#include "app/state/GenderManager.h"
#include "app/state/SaveManager.h"
#include "app/state/SettingDataManeger.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {
namespace {

using app::GenderManager;
using app::SaveManager;
using app::SettingDataManeger;

class SettingsTest : public AppWorldTest {
protected:
    // The start scene's order: the store access first, then the managers that read it.
    SaveManager* save = spawn<SaveManager>("Save");

    SettingDataManeger* settings() {
        GameObject* o = inactive("Settings");
        auto* m = o->AddComponent<SettingDataManeger>();
        // Editor values that only the first frame's load may replace.
        m->settingData = app::SettingData{7, 7, 7, 2};
        o->SetActive(true);
        return m;
    }

    // Disconnects whatever a test subscribed, even when the test fails half-way.
    ~SettingsTest() override {
        if (handler) SettingDataManeger::OnChangeLanguage.disconnect(handler);
    }
    Connection handler;
};

TEST_F(SettingsTest, FreshInstallReadsEveryDefault) {
    SettingDataManeger* m = settings();
    auto* gender = spawn<GenderManager>("Gender");
    EXPECT_EQ(m->settingData.guideVoice, 7);  // not loaded on creation
    frames(1);
    EXPECT_EQ(m->settingData.guideVoice, 1);
    EXPECT_EQ(m->settingData.instrection, 1);
    EXPECT_EQ(m->settingData.ambaintSound, 1);
    EXPECT_EQ(m->Language(), 0);
    EXPECT_EQ(gender->currentIndex, 0);
    using C = app::GameConstant;
    for (const std::string& key : {C::Nea1LockKey, C::LebasLockKey, C::Etpa3, C::Ramel, C::CompleteTwaf})
        EXPECT_EQ(save->GetIntData(key, 0), 0) << key;
    for (int n = 0; n < 6; ++n) EXPECT_EQ(save->GetIntData(C::KeyStarsCount + std::to_string(n), 0), 0);
    EXPECT_FALSE(prefs::global().hasKey(C::LanguageKey));  // reading writes nothing
}

TEST_F(SettingsTest, LanguageChangeIsAnnouncedBeforeTheStoreIsWrittenThenAllFourKeysAreSaved) {
    SettingDataManeger* m = settings();
    frames(1);
    m->settingData.guideVoice = 0;  // changed in memory by a panel, not yet saved
    m->settingData.instrection = 0;
    int calls = 0;
    handler = SettingDataManeger::OnChangeLanguage.connect([&] {
        ++calls;
        EXPECT_EQ(SettingDataManeger::instance->Language(), 3);
        EXPECT_FALSE(prefs::global().hasKey("L"));
        EXPECT_FALSE(prefs::global().hasKey("GV"));
    });
    m->Language(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(prefs::global().getInt("L", -1), 3);
    EXPECT_EQ(prefs::global().getInt("GV", -1), 0);
    EXPECT_EQ(prefs::global().getInt("In", -1), 0);
    EXPECT_EQ(prefs::global().getInt("AS", -1), 1);
}

TEST_F(SettingsTest, NumbersThatAreNoUiLanguageAreRefusedOnSetAndOnLoad) {
    SettingDataManeger* m = settings();
    frames(1);
    int calls = 0;
    handler = SettingDataManeger::OnChangeLanguage.connect([&] { ++calls; });
    log::Capture cap;
    for (int bad : {-1, 4, 15}) m->Language(bad);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m->Language(), 0);
    EXPECT_FALSE(prefs::global().hasKey("L"));
    EXPECT_TRUE(cap.containsError("not a UI language"));

    prefs::global().setInt("L", 9);   // a damaged store
    prefs::global().setInt("AS", 5);  // any other value simply means muted, and is kept
    m->LoadData();
    EXPECT_EQ(m->Language(), 0);
    EXPECT_EQ(m->settingData.ambaintSound, 5);
}

TEST_F(SettingsTest, CharacterIsReadOnCreationAndDamagedValuesFallBackToMale) {
    prefs::global().setInt("CI", 1);
    auto* gender = spawn<GenderManager>("Gender");
    EXPECT_EQ(gender->currentIndex, 1);

    log::Capture cap;
    prefs::global().setInt("CI", 5);
    gender->LoadSave();
    EXPECT_EQ(gender->currentIndex, 0);
    gender->currentIndex = 3;
    gender->SaveData();
    EXPECT_EQ(prefs::global().getInt("CI"), 5);  // not overwritten with another bad value
    EXPECT_TRUE(cap.containsError("GenderManager"));

    gender->currentIndex = 1;
    gender->SaveData();
    EXPECT_EQ(prefs::global().getInt("CI"), 1);
}

TEST_F(SettingsTest, CharacterManagerCreatedBeforeTheStoreAccessReportsIt) {
    world.DestroyImmediate(save->gameObject());
    log::Capture cap;
    prefs::global().setInt("CI", 1);
    auto* gender = spawn<GenderManager>("Gender");
    EXPECT_EQ(gender->currentIndex, 0);
    EXPECT_TRUE(cap.containsError("no SaveManager"));
}

}  // namespace
}  // namespace qv::apptest
