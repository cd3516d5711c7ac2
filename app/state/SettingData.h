// The four user settings as they are held in memory between loads and saves of the store.
// A plain record, owned by SettingDataManeger; leans on nothing.
#pragma once

namespace qv::app {

struct SettingData {
    int guideVoice = 1;    // 0 mutes the guide voice
    int instrection = 1;   // 0 hides instruction texts
    int ambaintSound = 1;  // 1 audible, anything else muted
    int language = 0;      // Languages: 0 Arabic, 1 English, 2 Indonesian, 3 Urdu
};

}  // namespace qv::app
