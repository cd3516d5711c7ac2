// One entry of the word database: a key (the name a label or a panel asks for, "Yes_Text") and
// its meanings, one per language. Plain records; leans on Languages.
#pragma once

#include <string>
#include <vector>

#include "app/localisation/Languages.h"

namespace qv::app::LanguageTranslator {

struct WordTranslation {
    Languages country = Languages::Arabic;
    std::string meaning;
};

struct Word {
    std::string word;
    std::vector<WordTranslation> wordTranslation;

    // The first meaning in `language`, or null when the word has none.
    const WordTranslation* translationIn(Languages language) const {
        for (const WordTranslation& t : wordTranslation)
            if (t.country == language) return &t;
        return nullptr;
    }
};

}  // namespace qv::app::LanguageTranslator
