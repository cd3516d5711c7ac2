// Testing: looks a word up in the language database.
#include "app/cameras/Testing.h"

#include <string>
#include <vector>

#include "app/localisation/LanguageManager.h"
#include "app/localisation/Languages.h"
#include "engine/core/log.h"
#include "engine/core/reflect/type_registry.h"

namespace qv::app {

void Testing::onStart() {
    if (!_languages) return;
    // Every language of the enumeration, in its order, so that an option's index is its value.
    std::vector<std::string> names;
    if (const EnumInfo* e = TypeRegistry::instance().enumeration(typeid(Languages)))
        for (const auto& member : e->members) names.push_back(member.first);
    _languages->AddOptions(names);
}

void Testing::OnButtonPress() {
    if (!_word || !_meaning || !_languages) {
        log::error("Testing on " + gameObject()->path() +
                   ": the lookup needs _word, _meaning, _languages and a LanguageManager");
        return;
    }
    _meaning->setText(AutoLocalization::LanguageManager::instance()->GetMeaning(
        _word->text(), static_cast<Languages>(_languages->value())));
}

}  // namespace qv::app
