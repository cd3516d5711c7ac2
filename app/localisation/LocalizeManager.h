// The older lookup manager: the same word database lookup as the language manager, with only
// Arabic, English and a default font, and Arabic and Urdu both shaped without diacritics. No
// code of the app calls it; scenes still carry it. A persistent manager. Leans on the settings,
// the word database and the text shaper.
#pragma once

#include <memory>
#include <string>

#include "app/common/ManagerSingleton.h"
#include "app/localisation/FontsLanguage.h"
#include "app/localisation/LanguageDatabase.h"
#include "app/localisation/Languages.h"

namespace qv::app {

class LocalizeManager : public PersistentManager<LocalizeManager> {
public:
    // Set in the scene editor; never loaded by path.
    std::shared_ptr<LanguageTranslator::LanguageDatabase> database;
    FontsLanguage fontsLanguage;

    Languages CurrentLanguage();
    // Logs "word" followed by the key found.
    std::string GetMeaning(const std::string& sourceText);
    std::string GetMeaning(const std::string& sourceText, Languages targetLanguage);
    FontAsset GetFont();
    std::string ArabicText(const std::string& word);
    std::string ArabicTranslation(const std::string& word, Languages targetLanguage);

private:
    const LanguageTranslator::Word* findWord(const std::string& sourceText);
    std::string meaningIn(const LanguageTranslator::Word* word, const std::string& sourceText, Languages language);
};

}  // namespace qv::app
