// The language codes of the machine-translation service that fills the word database. A code's
// text is its member name with "_" written as "-" (zh_CN is sent as "zh-CN"); each code stands
// for one member of Languages. Bit i of a LanguageData's translatedTo means code i.
#pragma once

#include <string>

#include "app/localisation/Languages.h"

namespace qv::app::LanguageTranslator {

enum class LanguageCodes : int {
    ar = 0,
    zh_CN = 1,
    nl = 2,
    en = 3,
    tl = 4,
    fr = 5,
    de = 6,
    hi = 7,
    id = 8,
    it = 9,
    ja = 10,
    pt_BR = 11,
    ru = 12,
    es = 13,
    tr = 14,
    ur = 15,
};

inline constexpr int kLanguageCodeCount = 16;

// "zh-CN" for zh_CN; empty for a number that is no code.
std::string codeText(LanguageCodes code);
// The code of a language: each of the sixteen Languages members has exactly one.
LanguageCodes codeOf(Languages language);
// The language a code stands for (zh_CN -> Chinese). Asserts on a number that is no code.
Languages languageOf(LanguageCodes code);

}  // namespace qv::app::LanguageTranslator
