// LanguageDatabase: key lookup, and the loader that applies the missing-list rule.
#include "app/localisation/LanguageDatabase.h"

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
    return fields && fields->find("database") && fields->find("data");
}

}  // namespace

const Word* LanguageDatabase::findWord(const std::string& key) const {
    for (const Word& w : database)
        if (w.word == key) return &w;
    return nullptr;
}

void registerLanguageDatabaseLoader() {
    registerAssetLoader<LanguageDatabase>([](const std::string& path, std::string& error) {
        const RecordInfo* info = TypeRegistry::instance().record(typeid(LanguageDatabase));
        if (!info) {
            error = "LanguageDatabase is not registered";
            return std::shared_ptr<LanguageDatabase>();
        }
        auto db = std::static_pointer_cast<LanguageDatabase>(assets::readDataAsset(*info, path, error));
        if (db && !namesBothLists(path)) {
            db->database.clear();
            db->data.clear();
            log::info("data is Null");
        }
        return db;
    });
}

}  // namespace qv::app::LanguageTranslator
