// The two ways the localisation components prepare right-to-left text for the labels: Arabic
// drops the diacritics, Urdu keeps them; both write Arabic-Indic digits and read from the right.
// The text stays in reading order, so that a label can break it into lines before it reorders
// them; shown by a plain label, it looks as the shaper would make it. Leans on the engine's text
// shaper.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/shaper.h"

namespace qv::app {

inline std::string shapeDroppingDiacritics(std::string_view text) {
    return text::prepare(text, text::ShapeOptions{.keepDiacritics = false, .arabicIndicDigits = true});
}

inline std::string shapeKeepingDiacritics(std::string_view text) {
    return text::prepare(text, text::ShapeOptions{.keepDiacritics = true, .arabicIndicDigits = true});
}

}  // namespace qv::app
