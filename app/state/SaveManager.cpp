// SaveManager: the store's int and string values, and the progress reset.
#include "app/state/SaveManager.h"

#include "app/common/GameConstant.h"
#include "engine/prefs/store.h"

namespace qv::app {

void SaveManager::SaveIntData(const std::string& key, int value) {
    prefs::global().setInt(key, value);
}

int SaveManager::GetIntData(const std::string& key, int defaultValue) {
    return prefs::global().getInt(key, defaultValue);
}

void SaveManager::SaveStrindData(const std::string& key, const std::string& value) {
    prefs::global().setString(key, value);
}

std::string SaveManager::GetStrindData(const std::string& key, const std::string& defualvalue) {
    return prefs::global().getString(key, defualvalue);
}

void SaveManager::ResetDataUmra() {
    using C = GameConstant;
    prefs::Store& store = prefs::global();
    for (const std::string* key : {&C::keyName, &C::KeyQuizPoints, &C::IndexMap, &C::Nea1LockKey, &C::LebasLockKey,
                                   &C::Etpa3, &C::Ramel, &C::CompleteTwaf})
        store.deleteKey(*key);
    // One stars key per rite level, 0 Miqat to 5 Tawaf.
    for (int n = 0; n < 6; ++n) store.deleteKey(C::KeyStarsCount + std::to_string(n));
}

}  // namespace qv::app
