// The language manager: every text the app shows in the user's language is looked up here, in
// the word database, by key; Arabic and Urdu meanings come back shaped for the labels (in
// reading order, with the diacritics and digits of their language), and the font of the current language is picked here
// too. Reached through Singleton<LanguageManager>::instance() and kept across scene loads. Nothing is cached per key
// and the language is read anew on every call, so a language change shows at the next call. Leans on the settings (the
// UI language), the word database asset and the text shaper.
#pragma once

#include <memory>
#include <string>

#include "app/common/Singleton.h"
#include "app/localisation/FontsLanguage.h"
#include "app/localisation/LanguageDatabase.h"
#include "app/localisation/Languages.h"

namespace qv::app::AutoLocalization {

class LanguageManager : public Singleton<LanguageManager> {
public:
    // Loaded from the path "LanguageDatabase" on first use when the scene left it empty.
    std::shared_ptr<LanguageTranslator::LanguageDatabase> database;
    FontsLanguage fontsLanguage;

    Languages CurrentLanguage();
    // Null, after an error line, when the asset cannot be loaded.
    std::shared_ptr<LanguageTranslator::LanguageDatabase> Database();

    // The meaning in the current language, shaped for it; the key itself when there is none.
    std::string GetMeaning(const std::string& sourceText);
    // The same, raw: for labels that shape their text themselves.
    std::string GetMeaningWithFix(const std::string& sourceText);
    std::string GetMeaning(const std::string& sourceText, Languages targetLanguage);
    std::string GetMeaningWithFix(const std::string& sourceText, Languages targetLanguage);
    FontAsset GetFont();
    // The font text written in `language` is set in, whatever the UI language.
    FontAsset GetFont(Languages language);

    // Arabic drops the diacritics, Urdu keeps them, any other language is left as it is.
    std::string ArabicTranslation(const std::string& word, Languages targetLanguage);
    // Instruction lines: as ArabicTranslation, except that the languages written left to right
    // still pass through the shaper (diacritics dropped).
    std::string ArabicTextInstructions(const std::string& word);
    // Quiz questions and answers: as ArabicTranslation for the current language.
    std::string ArabicTranslationQuiz(const std::string& word);

private:
    // The entry of `sourceText` in `language`; null when the key or its meaning is missing.
    const LanguageTranslator::WordTranslation* meaningOf(const std::string& sourceText, Languages language);
};

}  // namespace qv::app::AutoLocalization
