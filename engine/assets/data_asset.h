// Data assets: editor data kept as one registered record in a file under data/assets/, such
// as the word database ("LanguageDatabase" -> data/assets/LanguageDatabase.json):
//
//   { "type": "LanguageDatabase", "fields": { "database": [ ... ], "sourceLanguage": "English" } }
//
// "type" must be the record's registered name; "fields" is checked as scene fields are. Reached
// through the asset registry (Resources::Load, asset fields), which caches the result.
#pragma once

#include <memory>
#include <string>

#include "engine/core/reflect/type_registry.h"

namespace qv::assets {

// A new record of `info` filled from the file, or null with `error` ("<file>:<line>:<col>:
// <JSON path>: <what was expected>").
std::shared_ptr<void> readDataAsset(const RecordInfo& info, const std::string& path, std::string& error);

}  // namespace qv::assets
