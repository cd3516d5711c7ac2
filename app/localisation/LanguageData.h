// A word waiting for machine translation, with the set of language codes it is wanted in
// (bit i set: code i of LanguageCodes). A plain record of the word database.
#pragma once

#include <cstdint>
#include <string>

namespace qv::app::LanguageTranslator {

struct LanguageData {
    std::string word;
    std::int64_t translatedTo = 0;
};

}  // namespace qv::app::LanguageTranslator
