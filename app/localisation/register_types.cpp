// Registers the localisation subsystem's components, records and enumerations.
#include "app/register_types.h"

#include "app/common/PublishedInstance.h"
#include "app/localisation/FontsLanguage.h"
#include "app/localisation/LanguageCodes.h"
#include "app/localisation/LanguageDatabase.h"
#include "app/localisation/LanguageManager.h"
#include "app/localisation/LocalizeManager.h"
#include "app/localisation/MapsGender.h"
#include "app/localisation/ProgressBarController.h"
#include "app/localisation/RightToLeftRow.h"
#include "app/localisation/SetFontText.h"
#include "app/localisation/SetLocalizeValues.h"
#include "app/localisation/TextTranslator.h"
#include "app/localisation/Translate.h"
#include "engine/scene/component_registry.h"

namespace qv::app::localisation {
namespace {

using namespace LanguageTranslator;
using AutoLocalization::LanguageManager;
using AutoLocalization::SetFontText;
using AutoLocalization::TextTranslator;

// Fields inherited from a base class (InstanceID, textLabel) are named through the derived
// class, as the builder's member pointers must be.

void registerLanguages() {
    // clang-format off
    registerEnum<Languages>("Languages", {{"Arabic", 0},     {"English", 1},   {"Indonesian", 2}, {"Urdu", 3},
                                          {"Dutch", 4},      {"Chinese", 5},   {"Filipino", 6},   {"French", 7},
                                          {"German", 8},     {"Hindi", 9},     {"Italian", 10},   {"Japanese", 11},
                                          {"Portuguese", 12}, {"Russian", 13}, {"Spanish", 14},   {"Turkish", 15}});
    // The codes are numbered in another order than Languages: English is 1 there and en is 3 here,
    // Chinese is 5 there and zh_CN is 1 here. A cast from one enumeration to the other therefore
    // picks the wrong language; convert by name or through a table.
    registerEnum<LanguageCodes>("LanguageCodes", {{"ar", 0}, {"zh_CN", 1}, {"nl", 2},     {"en", 3},
                                                  {"tl", 4}, {"fr", 5},    {"de", 6},     {"hi", 7},
                                                  {"id", 8}, {"it", 9},    {"ja", 10},    {"pt_BR", 11},
                                                  {"ru", 12}, {"es", 13},  {"tr", 14},    {"ur", 15}});
    // clang-format on
}

// Describes the plain data records field by field. Each string is the name the registry holds for
// the member beside it, so renaming a member in C++ leaves the registered name alone, while
// editing the string changes what a lookup by name must ask for.
void registerRecords() {
    // WordTranslation comes before Word, which holds a list of them, and its country field is of
    // the Languages enumeration that registerLanguages has already registered.
    registerRecord<WordTranslation>("WordTranslation")
        .field("country", &WordTranslation::country)
        .field("meaning", &WordTranslation::meaning);
    registerRecord<Word>("Word").field("word", &Word::word).field("wordTranslation", &Word::wordTranslation);
    registerRecord<LanguageData>("LanguageData")
        .field("word", &LanguageData::word)
        .field("translatedTo", &LanguageData::translatedTo);
    // The string successfullDownloaded keeps the member's own spelling. A corrected string would
    // be a different field name to the registry.
    registerRecord<LanguageDatabase>("LanguageDatabase")
        .field("database", &LanguageDatabase::database)
        .field("data", &LanguageDatabase::data)
        .field("successfullDownloaded", &LanguageDatabase::successfullDownloaded)
        .field("sourceLanguage", &LanguageDatabase::sourceLanguage);
    // Called once the fields of LanguageDatabase and of the word records above have been
    // described.
    registerLanguageDatabaseLoader();

    registerRecord<FontsLanguage>("FontsLanguage")
        .field("Default", &FontsLanguage::Default)
        .field("Arabic", &FontsLanguage::Arabic)
        .field("English", &FontsLanguage::English);
    using AutoFonts = AutoLocalization::FontsLanguage;
    // A second FontsLanguage type lives in the AutoLocalization namespace, with two more fields
    // than the one above. The two share their C++ name, so this one is registered with its
    // namespace in front to keep the entries apart. Indonisian and Urdue are spelt as the members
    // are.
    registerRecord<AutoFonts>("AutoLocalization.FontsLanguage")
        .field("Default", &AutoFonts::Default)
        .field("Arabic", &AutoFonts::Arabic)
        .field("English", &AutoFonts::English)
        .field("Indonisian", &AutoFonts::Indonisian)
        .field("Urdue", &AutoFonts::Urdue);

    registerRecord<MapsLanguage>("MapsLanguage").field("map", &MapsLanguage::map);
    registerRecord<MapsGender>("MapsGender").field("mapsLanguage", &MapsGender::mapsLanguage);
}

// Registers the two language managers and publishes their instances. The aliases here and further
// down spell out the overloads of GetMeaning and GetMeaningWithFix: the address of an overloaded
// method is ambiguous until a cast names its signature, so a changed parameter list has to be
// changed in the alias too.
void registerManagers() {
    using Meaning = std::string (LanguageManager::*)(const std::string&);
    using MeaningIn = std::string (LanguageManager::*)(const std::string&, Languages);
    // GetMeaning and GetMeaningWithFix are each registered twice under one name, once with the key
    // alone and once with a key and a language. The cast on GetFont picks the overload that takes
    // no arguments.
    registerType<LanguageManager>("LanguageManager")
        .field("database", &LanguageManager::database)
        .field("fontsLanguage", &LanguageManager::fontsLanguage)
        .field("InstanceID", static_cast<std::string LanguageManager::*>(&LanguageManager::InstanceID))
        .method("CurrentLanguage", &LanguageManager::CurrentLanguage)
        .method("Database", &LanguageManager::Database)
        .method("GetMeaning", static_cast<Meaning>(&LanguageManager::GetMeaning))
        .method("GetMeaning", static_cast<MeaningIn>(&LanguageManager::GetMeaning))
        .method("GetMeaningWithFix", static_cast<Meaning>(&LanguageManager::GetMeaningWithFix))
        .method("GetMeaningWithFix", static_cast<MeaningIn>(&LanguageManager::GetMeaningWithFix))
        .method("GetFont", static_cast<FontAsset (LanguageManager::*)()>(&LanguageManager::GetFont))
        .method("ArabicTranslation", &LanguageManager::ArabicTranslation)
        .method("ArabicTextInstructions", &LanguageManager::ArabicTextInstructions)
        .method("ArabicTranslationQuiz", &LanguageManager::ArabicTranslationQuiz);
    // Publishing follows the registration of the type. Here the type alone is enough, while
    // LocalizeManager below also hands over the address of its instance member.
    publishSingleton<LanguageManager>("LanguageManager");

    using LocalMeaning = std::string (LocalizeManager::*)(const std::string&);
    using LocalMeaningIn = std::string (LocalizeManager::*)(const std::string&, Languages);
    // GetMeaning is the one method here that needs casts. It has its own pair of aliases because a
    // pointer to a LanguageManager method does not fit LocalizeManager, even with the same
    // parameters.
    registerType<LocalizeManager>("LocalizeManager")
        .field("database", &LocalizeManager::database)
        .field("fontsLanguage", &LocalizeManager::fontsLanguage)
        .method("SetInstance", &LocalizeManager::SetInstance)
        .method("CurrentLanguage", &LocalizeManager::CurrentLanguage)
        .method("GetMeaning", static_cast<LocalMeaning>(&LocalizeManager::GetMeaning))
        .method("GetMeaning", static_cast<LocalMeaningIn>(&LocalizeManager::GetMeaning))
        .method("GetFont", &LocalizeManager::GetFont)
        .method("ArabicText", &LocalizeManager::ArabicText)
        .method("ArabicTranslation", &LocalizeManager::ArabicTranslation);
    // The address of instance is passed, not its present value, so registration does not need a
    // LocalizeManager to exist yet.
    publishManager("LocalizeManager", &LocalizeManager::instance);
}

// Registers the components that work on text labels and rows. The casts on textLabel turn a
// pointer to a base class member into one of the derived class, so that the builder sees a single
// owner type in the whole chain.
void registerLabels() {
    registerType<TextTranslator>("TextTranslator")
        .field("textLabel", static_cast<Ref<ui::Text> TextTranslator::*>(&TextTranslator::textLabel))
        .field("arabicText", &TextTranslator::arabicText)
        .field("writtenIn", &TextTranslator::writtenIn)
        .method("SetValues", &TextTranslator::SetValues)
        .method("SetFont", &TextTranslator::SetFont)
        .method("SetText", &TextTranslator::SetText);
    registerType<SetFontText>("SetFontText")
        .field("textLabel", static_cast<Ref<ui::Text> SetFontText::*>(&SetFontText::textLabel))
        .method("SetValues", &SetFontText::SetValues)
        .method("SetFont", &SetFontText::SetFont);
    // Method and field strings repeat the member names letter for letter, SetCloumenText and the
    // lower-case s included. Keep the two in step when adding one.
    registerType<SetLocalizeValues>("SetLocalizeValues")
        .field("db", &SetLocalizeValues::db)
        .field("AllText", &SetLocalizeValues::AllText)
        .field("Index", &SetLocalizeValues::Index)
        .field("Fulltext", &SetLocalizeValues::Fulltext)
        .field("s", &SetLocalizeValues::s)
        .field("textString", &SetLocalizeValues::textString)
        .method("Set", &SetLocalizeValues::Set)
        .method("SetCloumenText", &SetLocalizeValues::SetCloumenText)
        .method("RemoveSpace", &SetLocalizeValues::RemoveSpace)
        .method("Replace", &SetLocalizeValues::Replace);
    // mirrored is given as a function that reads the state from the component, with no setter, so
    // the registry can show the value but has no member to write to. Apply is the registered way
    // to act on the row.
    registerType<RightToLeftRow>("RightToLeftRow")
        .readOnly<bool>("mirrored", [](const RightToLeftRow& r) { return r.mirrored(); })
        .method("Apply", &RightToLeftRow::Apply);
}

// Registers the translation component and the progress bar controller.
void registerTranslation() {
    using LanguageTranslator::Translate;
    registerType<ProgressBarController>("ProgressBarController")
        .field("progressbar", &ProgressBarController::progressbar)
        .field("progressValue", &ProgressBarController::progressValue)
        .method("ValueChange", &ProgressBarController::ValueChange)
        .method("ProgressComplete", &ProgressBarController::ProgressComplete);
    // Registered with its namespace in front, as AutoLocalization.FontsLanguage is; a lookup for
    // plain "Translate" does not match this entry.
    registerType<Translate>("LanguageTranslator.Translate")
        .field("db", &Translate::db)
        .field("_controller", &Translate::_controller)
        .field("translatedText", &Translate::translatedText)
        .field("translatedWord", &Translate::translatedWord)
        .field("host", &Translate::host)
        .method("InternetNotWorking", &Translate::InternetNotWorking);
}

}  // namespace

// The one function here with a name outside this source; the five helpers are in the unnamed
// namespace and run through it. Enumerations go first, then the records whose fields use them,
// then the components. Put a new type in the helper of its kind to keep that order.
void registerTypes() {
    registerLanguages();
    registerRecords();
    registerManagers();
    registerLabels();
    registerTranslation();
}

}  // namespace qv::app::localisation
