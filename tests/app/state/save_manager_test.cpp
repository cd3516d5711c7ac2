// Typed store access and the progress reset, which must delete exactly the progress keys.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/common/GameConstant.h"
#include "app/state/SaveManager.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {
namespace {

using app::GameConstant;
using app::SaveManager;

// Checks SaveManager against the global preference store it shares with the panels. One test
// writes through the manager and reads back both ways; the other fills the store with progress and
// non-progress keys, resets, and compares the keys that vanished with a fixed list.
class SaveManagerTest : public AppWorldTest {
protected:
    SaveManager* save = spawn<SaveManager>("Save");
};

TEST_F(SaveManagerTest, IntsAndStringsComeBackOrTheirDefault) {
    ASSERT_EQ(SaveManager::instance.get(), save);
    // Nothing is stored under the key yet, so the caller's default 7 comes back; after the save
    // below the same call gives 30.
    EXPECT_EQ(save->GetIntData("QP", 7), 7);
    EXPECT_EQ(save->GetStrindData("KeN", "none"), "none");
    save->SaveIntData("QP", 30);
    save->SaveStrindData("KeN", "Aisha");
    EXPECT_EQ(save->GetIntData("QP", 7), 30);
    EXPECT_EQ(save->GetStrindData("KeN", "none"), "Aisha");
    EXPECT_EQ(prefs::global().getInt("QP"), 30);  // the same store that other panels use directly
}

TEST_F(SaveManagerTest, ResetDataUmraDeletesExactlyTheProgressKeys) {
    using C = GameConstant;
    // Holds keys that must survive as well as those that must go, so that a reset deleting too
    // much is noticed.
    std::vector<std::string> every = {C::GameLunched,
                                      C::CharacterIndexKey,
                                      C::GuideVoiceKey,
                                      C::InstructionsKey,
                                      C::AmbiantSoundKey,
                                      C::LanguageKey,
                                      C::Nea1LockKey,
                                      C::LebasLockKey,
                                      C::Etpa3,
                                      C::Ramel,
                                      C::CompleteTwaf,
                                      C::IndexMap,
                                      C::SaeLockKey,
                                      C::KeyQuizPoints,
                                      C::KeyCuontVedios,
                                      C::KeyActiveVedios + "0",
                                      C::ActiveUserRecored + "1",
                                      C::HowSaeLockKey,
                                      C::Nea2LockKey,
                                      C::GreenAreaLockKey,
                                      C::SshortHairLockKey,
                                      C::KeyRcoredData,
                                      C::keyIndex,
                                      C::keyPath,
                                      C::KeyLength};
    // Runs one past the star counters that the reset clears: 0 to 5 must go, 6 must stay.
    for (int n = 0; n <= 6; ++n) every.push_back(C::KeyStarsCount + std::to_string(n));
    for (const std::string& key : every) prefs::global().setInt(key, 1);
    // The name is a string, so it is stored apart and joins the list only after the loop that
    // writes integers.
    prefs::global().setString(C::keyName, "Aisha");
    every.push_back(C::keyName);

    save->ResetDataUmra();

    // Written as literal key names, not constants, so a changed constant value fails here too.
    const std::set<std::string> expectedGone = {"KeN",    "QP",     "IndexMap",     "N1",     "leab",
                                                "Etpa3",  "Ramell", "CompleteTwaf", "KSccc0", "KSccc1",
                                                "KSccc2", "KSccc3", "KSccc4",       "KSccc5"};
    std::set<std::string> gone;
    for (const std::string& key : every)
        if (!prefs::global().hasKey(key)) gone.insert(key);
    // Comparing whole sets catches both a progress key left behind and any other listed key
    // deleted.
    EXPECT_EQ(gone, expectedGone);
}

}  // namespace
}  // namespace qv::apptest
