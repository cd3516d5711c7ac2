// The current UI language, as every localisation component reads it.
#include "app/localisation/Languages.h"

#include <string>

#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"

namespace qv::app {

Languages currentUiLanguage(std::string_view reader) {
    if (!SettingDataManeger::instance) {
        log::error(std::string(reader) + ": no SettingDataManeger is loaded; using Arabic");
        return Languages::Arabic;
    }
    return static_cast<Languages>(SettingDataManeger::instance->settingData.language);
}

}  // namespace qv::app
