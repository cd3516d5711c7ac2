// Numbers as the UI language writes them: Arabic in Arabic-Indic digits (٠١٢), Urdu in Extended
// Arabic-Indic ones (۰۱۲), English and Indonesian in Western digits. Every number the app shows
// (points, laps, times) is turned into text and then passed through here, so that a number
// reads the same in a label of its own as inside a sentence. Leans on the current UI language
// and the engine's text shaper.
#pragma once

#include <string>
#include <string_view>

#include "app/localisation/Languages.h"
#include "engine/text/shaper.h"

namespace qv::app {

text::DigitForm digitsOf(Languages language);

// `text` with every digit 0-9 written as `language` writes it; everything else as it is.
std::string localisedDigits(std::string_view text, Languages language);
// The same in the current UI language.
std::string localisedDigits(std::string_view text);

}  // namespace qv::app
