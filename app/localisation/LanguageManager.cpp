// LanguageManager: lookups, shaping by language and fonts by language.
#include "app/localisation/LanguageManager.h"

#include "app/localisation/RightToLeftShaping.h"
#include "engine/assets/asset_registry.h"

namespace qv::app::AutoLocalization {

using LanguageTranslator::LanguageDatabase;
using LanguageTranslator::Word;
using LanguageTranslator::WordTranslation;

Languages LanguageManager::CurrentLanguage() {
    return currentUiLanguage("LanguageManager");
}

// Loads on first use and keeps the result. A load that gave null is tried again at the next call,
// and a database already set is used as it is.
std::shared_ptr<LanguageDatabase> LanguageManager::Database() {
    if (!database) database = Resources::Load<LanguageDatabase>(LanguageDatabase::kAssetPath);
    return database;
}

// Null when there is no database, no such key or no meaning in that language; callers treat all
// three alike. The pointer stays good after the local handle goes because the database member
// still holds the asset.
const WordTranslation* LanguageManager::meaningOf(const std::string& sourceText, Languages language) {
    const std::shared_ptr<LanguageDatabase> db = Database();
    const Word* word = db ? db->findWord(sourceText) : nullptr;
    return word ? word->translationIn(language) : nullptr;
}

std::string LanguageManager::GetMeaning(const std::string& sourceText) {
    return GetMeaning(sourceText, CurrentLanguage());
}

std::string LanguageManager::GetMeaningWithFix(const std::string& sourceText) {
    return GetMeaningWithFix(sourceText, CurrentLanguage());
}

// Returns the meaning as stored, without the shaping GetMeaning applies, so Arabic or Urdu text
// from here is still unshaped.
std::string LanguageManager::GetMeaningWithFix(const std::string& sourceText, Languages targetLanguage) {
    const WordTranslation* translation = meaningOf(sourceText, targetLanguage);
    return translation ? translation->meaning : sourceText;
}

std::string LanguageManager::GetMeaning(const std::string& sourceText, Languages targetLanguage) {
    const WordTranslation* translation = meaningOf(sourceText, targetLanguage);
    // A key without a meaning is shown as it is, unshaped, so that it can be read and fixed.
    return translation ? ArabicTranslation(translation->meaning, targetLanguage) : sourceText;
}

FontAsset LanguageManager::GetFont() {
    return GetFont(CurrentLanguage());
}

// Languages without a case of their own, Indonesian among them, share Default. A font left
// unassigned comes back null; it is not replaced by Default.
FontAsset LanguageManager::GetFont(Languages language) {
    switch (language) {
        case Languages::Arabic:
            return fontsLanguage.Arabic;
        case Languages::English:
            return fontsLanguage.English;
        case Languages::Urdu:
            return fontsLanguage.Urdue;
        default:
            return fontsLanguage.Default;
    }
}

std::string LanguageManager::ArabicTranslation(const std::string& word, Languages targetLanguage) {
    switch (targetLanguage) {
        case Languages::Arabic:
            return shapeDroppingDiacritics(word);
        case Languages::Urdu:
            return shapeKeepingDiacritics(word);
        default:
            return word;
    }
}

// Has no pass-through: text in any UI language but Urdu is shaped the Arabic way, so call it only
// for right-to-left text. ArabicTranslationQuiz returns text of other languages unchanged.
std::string LanguageManager::ArabicTextInstructions(const std::string& word) {
    return CurrentLanguage() == Languages::Urdu ? shapeKeepingDiacritics(word) : shapeDroppingDiacritics(word);
}

std::string LanguageManager::ArabicTranslationQuiz(const std::string& word) {
    return ArabicTranslation(word, CurrentLanguage());
}

}  // namespace qv::app::AutoLocalization
