// The word database: an editor-authored data asset (data/assets/LanguageDatabase.json, loaded by
// the path "LanguageDatabase") holding every key with its meanings, plus the words the authoring
// tools still have to send for translation. Read-only while the app runs. Leans on the asset
// registry, which reads it as a registered record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/localisation/LanguageData.h"
#include "app/localisation/Languages.h"
#include "app/localisation/Word.h"

namespace qv::app::LanguageTranslator {

struct LanguageDatabase {
    static inline const std::string kAssetPath = "LanguageDatabase";

    std::vector<Word> database;
    std::vector<LanguageData> data;
    int successfullDownloaded = 0;
    Languages sourceLanguage = Languages::English;

    std::vector<Word>& DatabaseWord() { return database; }
    void DatabaseWord(std::vector<Word> words) { database = std::move(words); }

    std::vector<Word>& GetDB() { return database; }
    std::vector<LanguageData>& GetList() { return data; }

    // Filling the database by machine translation, one entry of `data` at a time; progress is
    // successfullDownloaded, so a run that stopped goes on from the entry it was on.
    void Add(LanguageData d);
    void Remove(int index);
    // Translates data[successfullDownloaded], or calls `callback` (when given) if none is left.
    void Translate(const std::function<void()>& callback);
    void OnTranslated();
    void GetTargetLanguage(std::int64_t selectedEnum, const std::string& word);

    // The first word whose key equals `key` exactly (case-sensitive), or null.
    const Word* findWord(const std::string& key) const;
};

// Registers the asset's loader: the registry's record reader, plus the rule that a file
// lacking either list gets both as empty lists, with the line "data is Null".
void registerLanguageDatabaseLoader();

}  // namespace qv::app::LanguageTranslator
