// Digits by language: the language's shaping options say which digits it writes.
#include "app/localisation/LocalisedDigits.h"

#include "app/localisation/RightToLeftShaping.h"

namespace qv::app {

text::DigitForm digitsOf(Languages language) {
    return shapingOf(language).digits;
}

std::string localisedDigits(std::string_view text, Languages language) {
    return text::withDigits(text, digitsOf(language));
}

std::string localisedDigits(std::string_view text) {
    return localisedDigits(text, currentUiLanguage("localisedDigits"));
}

}  // namespace qv::app
