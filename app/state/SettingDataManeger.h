// The user's settings (guide voice, instruction text, ambient sound, UI language): loaded from
// the store on the first frame, then the truth in memory; other subsystems read and write
// settingData directly and call SaveData. Changing the UI language through Language raises the
// class-wide OnChangeLanguage first, so that localised labels follow, and then saves. A
// persistent manager; leans on the preference store and the engine's signals.
#pragma once

#include <functional>

#include "app/common/ManagerSingleton.h"
#include "app/state/SettingData.h"
#include "engine/core/signal.h"

namespace qv::app {

class SettingDataManeger : public PersistentManager<SettingDataManeger> {
public:
    using ClickAction = std::function<void()>;

    // The UI languages a per-language array of the app is indexed by.
    static constexpr int kUiLanguageCount = 4;

    static inline Signal<> OnChangeLanguage;

    SettingData settingData;

    int Language() const { return settingData.language; }
    // Refuses (with an error line) a number that is not a UI language, which every
    // per-language array of the app would be indexed out of range by.
    void Language(int value);

    void LoadData();
    void SaveData();

protected:
    void onStart() override;
};

}  // namespace qv::app
