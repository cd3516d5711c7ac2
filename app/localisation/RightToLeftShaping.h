// How text of each UI language is prepared for the labels, and the two ways the localisation
// components prepare right-to-left text: Arabic drops the diacritics and writes Arabic-Indic
// digits, Urdu keeps them and writes its own (Extended Arabic-Indic) digits; both read from the
// right. The text stays in reading order and logical (letters as they are written, no
// presentation forms): the labels shape it with the fonts' own tables, in the language these
// options name, after breaking it into lines. Leans on the engine's text shaper.
#pragma once

#include <string>
#include <string_view>

#include "app/localisation/Languages.h"
#include "engine/text/shaper.h"

namespace qv::app {

inline constexpr text::ShapeOptions kArabicShaping{
    .keepDiacritics = false, .digits = text::DigitForm::ArabicIndic, .language = "ar"};
inline constexpr text::ShapeOptions kUrduShaping{
    .keepDiacritics = true, .digits = text::DigitForm::ExtendedArabicIndic, .language = "ur"};

// The options of text in `language`: Arabic's and Urdu's above; the languages written left to
// right as written, with their language named.
constexpr text::ShapeOptions shapingOf(Languages language) {
    text::ShapeOptions asWritten = text::kAsWritten;
    switch (language) {
        case Languages::Arabic:
            return kArabicShaping;
        case Languages::Urdu:
            return kUrduShaping;
        case Languages::English:
            asWritten.language = "en";
            return asWritten;
        case Languages::Indonesian:
            asWritten.language = "id";
            return asWritten;
        default:
            return asWritten;
    }
}

inline std::string shapeDroppingDiacritics(std::string_view text) {
    return text::prepare(text, kArabicShaping);
}

inline std::string shapeKeepingDiacritics(std::string_view text) {
    return text::prepare(text, kUrduShaping);
}

}  // namespace qv::app
