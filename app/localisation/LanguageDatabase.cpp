// LanguageDatabase: key lookup, and the loader that applies the missing-list rule.
#include "app/localisation/LanguageDatabase.h"

#include <algorithm>

#include "app/localisation/Translate.h"
#include "engine/scene/world.h"

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/data_root.h"
#include "engine/assets/json_document.h"
#include "engine/core/log.h"

namespace qv::app::LanguageTranslator {
namespace {

// Whether the asset file's fields name both lists. The record reader leaves an absent list
// empty, which cannot be told from an empty one afterwards, so the file is asked directly.
bool namesBothLists(const std::string& path) {
    std::string text, error;
    if (!assets::readDataFile(assets::dataPath("assets/" + path + ".json"), assets::JsonLimits{}.maxBytes, text, error))
        return false;
    assets::JsonValue root;
    assets::JsonError jsonError;
    if (!assets::parseJson(text, root, jsonError)) return false;
    const assets::JsonValue* fields = root.find("fields");
    // Tests that the names are present, not that the lists have entries, so a file with two empty
    // lists passes.
    return fields && fields->find("database") && fields->find("data");
}

}  // namespace

// Keeps one entry per word: an earlier entry for the same word is dropped, and the new one with
// its own language set goes to the end.
void LanguageDatabase::Add(LanguageData d) {
    std::erase_if(data, [&](const LanguageData& e) { return e.word == d.word; });
    data.push_back(std::move(d));
}

void LanguageDatabase::Remove(int index) {
    log::info(std::to_string(index));
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i < data.size()) {
        data.erase(data.begin() + index);
        if (data.size() == 1) {
            database.clear();
            successfullDownloaded = 0;
        }
    }
    // The size is read again here because the block above may just have emptied database.
    if (i < database.size()) {
        database.erase(database.begin() + index);
        // Never below nothing done: the next entry is data[successfullDownloaded].
        successfullDownloaded = std::max(0, successfullDownloaded - 1);
    }
}

// Handles one entry per call. The count moves on only in OnTranslated, which calls back here for
// the next entry.
void LanguageDatabase::Translate(const std::function<void()>& callback) {
    if (successfullDownloaded >= 0 && static_cast<std::size_t>(successfullDownloaded) < data.size()) {
        const LanguageData e = data[static_cast<std::size_t>(successfullDownloaded)];
        // The key starts afresh in the languages wanted; its meanings in the others are the
        // authors' work and stay.
        Word fresh{e.word, {}};
        // Must run before the erase below, which removes the meanings being copied. With
        // translatedTo 9 (bits 0 and 3), the Arabic and English meanings are left out and an Urdu
        // one, bit 15, is kept.
        for (const Word& w : database)
            if (w.word == e.word)
                for (const WordTranslation& t : w.wordTranslation)
                    if (!((static_cast<std::uint64_t>(e.translatedTo) >> static_cast<int>(codeOf(t.country))) & 1u))
                        fresh.wordTranslation.push_back(t);
        std::erase_if(database, [&](const Word& w) { return w.word == e.word; });
        database.push_back(std::move(fresh));
        GetTargetLanguage(e.translatedTo, e.word);
        return;
    }
    if (callback) callback();
}

void LanguageDatabase::OnTranslated() {
    ++successfullDownloaded;
    Translate(nullptr);
}

// Turns the bit set into a list in code order: 32769 has bits 0 and 15 set and gives ar, then ur.
// Bits from 16 up stand for no code and are ignored.
void LanguageDatabase::GetTargetLanguage(std::int64_t selectedEnum, const std::string& word) {
    std::vector<LanguageCodes> targets;
    for (int i = 0; i < kLanguageCodeCount; ++i)
        if ((static_cast<std::uint64_t>(selectedEnum) >> i) & 1u) targets.push_back(static_cast<LanguageCodes>(i));
    auto* translator =
        World::hasCurrent() ? World::current().FindObjectOfType<LanguageTranslator::Translate>() : nullptr;
    // The count is unchanged on this path, so a later Translate takes the same entry again.
    if (!translator) {
        log::error("LanguageDatabase: no Translate component is in the loaded scenes; nothing was sent");
        return;
    }
    translator->Translation(codeOf(sourceLanguage), targets, word);
}

// The pointer points into the database vector, so it must not be kept across anything that adds or
// removes words.
const Word* LanguageDatabase::findWord(const std::string& key) const {
    for (const Word& w : database)
        if (w.word == key) return &w;
    return nullptr;
}

void registerLanguageDatabaseLoader() {
    registerAssetLoader<LanguageDatabase>([](const std::string& path, std::string& error) {
        // Looked up at load time, so the record has to be registered before the first load, not
        // before this loader.
        const RecordInfo* info = TypeRegistry::instance().record(typeid(LanguageDatabase));
        if (!info) {
            error = "LanguageDatabase is not registered";
            return std::shared_ptr<LanguageDatabase>();
        }
        auto db = std::static_pointer_cast<LanguageDatabase>(assets::readDataAsset(*info, path, error));
        // One missing list empties both, even if the other was filled; the other fields keep what
        // was read.
        if (db && !namesBothLists(path)) {
            db->database.clear();
            db->data.clear();
            log::info("data is Null");
        }
        return db;
    });
}

}  // namespace qv::app::LanguageTranslator
