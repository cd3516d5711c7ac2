// The two ways the localisation components prepare right-to-left text for the left-to-right
// renderer: Arabic drops the diacritics, Urdu keeps them; both write Arabic-Indic digits and
// shape line by line. Leans on the engine's text shaper.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/shaper.h"

namespace qv::app {

inline std::string shapeDroppingDiacritics(std::string_view text) {
    return text::shape(text, text::ShapeOptions{.keepDiacritics = false, .arabicIndicDigits = true});
}

inline std::string shapeKeepingDiacritics(std::string_view text) {
    return text::shape(text, text::ShapeOptions{.keepDiacritics = true, .arabicIndicDigits = true});
}

}  // namespace qv::app
