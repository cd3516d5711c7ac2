// LanguageCodes: the service's code texts and the languages they stand for, in code order.
#include "app/localisation/LanguageCodes.h"

#include <array>
#include <cassert>
#include <string_view>

namespace qv::app::LanguageTranslator {
namespace {

struct CodeInfo {
    std::string_view text;
    Languages language;
};

// Row order must match the numbers of LanguageCodes, because codeText and languageOf index by the
// code and codeOf returns the row it found. A row left out would still compile and leave an empty
// text in the last place.
constexpr std::array<CodeInfo, kLanguageCodeCount> kCodes{{
    {"ar", Languages::Arabic},
    {"zh-CN", Languages::Chinese},
    {"nl", Languages::Dutch},
    {"en", Languages::English},
    {"tl", Languages::Filipino},
    {"fr", Languages::French},
    {"de", Languages::German},
    {"hi", Languages::Hindi},
    {"id", Languages::Indonesian},
    {"it", Languages::Italian},
    {"ja", Languages::Japanese},
    {"pt-BR", Languages::Portuguese},
    {"ru", Languages::Russian},
    {"es", Languages::Spanish},
    {"tr", Languages::Turkish},
    {"ur", Languages::Urdu},
}};

bool isCode(LanguageCodes code) {
    const int n = static_cast<int>(code);
    return n >= 0 && n < kLanguageCodeCount;
}

}  // namespace

std::string codeText(LanguageCodes code) {
    return isCode(code) ? std::string(kCodes[static_cast<int>(code)].text) : std::string();
}

// Searches by language and returns the row number as the code: Urdu is found in row 15, which is
// ur.
LanguageCodes codeOf(Languages language) {
    for (int i = 0; i < kLanguageCodeCount; ++i)
        if (kCodes[i].language == language) return static_cast<LanguageCodes>(i);
    assert(false && "every language has a code");
    return LanguageCodes::en;
}

// The caller must pass a real code; unlike codeText, there is no empty result to fall back on.
Languages languageOf(LanguageCodes code) {
    assert(isCode(code));
    return kCodes[static_cast<int>(code)].language;
}

}  // namespace qv::app::LanguageTranslator
