// The app's language numbering, and the current UI language. The UI speaks the first four (the value of the settings'
// `language`, and the index of every per-language array); the word database may hold the rest.
#pragma once

#include <string_view>

namespace qv::app {

enum class Languages : int {
    Arabic = 0,
    English = 1,
    Indonesian = 2,
    Urdu = 3,
    Dutch = 4,
    Chinese = 5,
    Filipino = 6,
    French = 7,
    German = 8,
    Hindi = 9,
    Italian = 10,
    Japanese = 11,
    Portuguese = 12,
    Russian = 13,
    Spanish = 14,
    Turkish = 15,
};

// The UI language of the settings manager. Without one (a scene lacking the start scene's
// managers) an error line names `reader` and the fresh-install language, Arabic, is used.
Languages currentUiLanguage(std::string_view reader);

}  // namespace qv::app
