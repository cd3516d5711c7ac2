// LocalizeManager: the older lookup, kept as scenes and authoring tools expect it.
#include "app/localisation/LocalizeManager.h"

#include "app/localisation/RightToLeftShaping.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {

using LanguageTranslator::Word;
using LanguageTranslator::WordTranslation;

// Both GetMeaning overloads look the key up through findWord and hand the result to meaningIn,
// which picks the translation and shapes it. A missing database, key or translation therefore ends
// the same way: the caller gets its own key back, unshaped. The language is read from the settings
// on each call, so none is kept here.
Languages LocalizeManager::CurrentLanguage() {
    return currentUiLanguage("LocalizeManager");
}

const Word* LocalizeManager::findWord(const std::string& sourceText) {
    if (!database) {
        log::error("LocalizeManager on " + gameObject()->path() + ": the slot database is empty");
        return nullptr;
    }
    return database->findWord(sourceText);
}

std::string LocalizeManager::meaningIn(const Word* word, const std::string& sourceText, Languages language) {
    const WordTranslation* translation = word ? word->translationIn(language) : nullptr;
    return translation ? ArabicTranslation(translation->meaning, language) : sourceText;
}

std::string LocalizeManager::GetMeaning(const std::string& sourceText) {
    const Word* word = findWord(sourceText);
    // A null word is allowed here: the line then reads just "word", and meaningIn still falls back
    // to the key.
    log::info("word" + (word ? word->word : std::string()));
    return meaningIn(word, sourceText, CurrentLanguage());
}

std::string LocalizeManager::GetMeaning(const std::string& sourceText, Languages targetLanguage) {
    return meaningIn(findWord(sourceText), sourceText, targetLanguage);
}

FontAsset LocalizeManager::GetFont() {
    switch (CurrentLanguage()) {
        case Languages::Arabic:
            return fontsLanguage.Arabic;
        case Languages::English:
            return fontsLanguage.English;
        // Indonesian and Urdu land here as well.
        default:
            return fontsLanguage.Default;
    }
}

std::string LocalizeManager::ArabicText(const std::string& word) {
    return shapeDroppingDiacritics(word);
}

std::string LocalizeManager::ArabicTranslation(const std::string& word, Languages targetLanguage) {
    // Urdu shares the Arabic options here, so its digits come out Arabic-Indic too.
    const bool rightToLeft = targetLanguage == Languages::Arabic || targetLanguage == Languages::Urdu;
    return rightToLeft ? shapeDroppingDiacritics(word) : word;
}

}  // namespace qv::app
