// The fonts per language that a scene assigns to a language manager. Two records share the
// name: the language manager's (AutoLocalization) with a font for each UI language, and the
// older LocalizeManager's, with Arabic, English and a default only. Leans on the text fonts.
#pragma once

#include <memory>

#include "engine/text/font.h"

namespace qv::app {

using FontAsset = std::shared_ptr<const text::Font>;

struct FontsLanguage {
    FontAsset Default;
    FontAsset Arabic;
    FontAsset English;
};

namespace AutoLocalization {

struct FontsLanguage {
    FontAsset Default;
    FontAsset Arabic;
    FontAsset English;
    FontAsset Indonisian;  // assigned in scenes, never picked: Indonesian uses Default
    FontAsset Urdue;
};

}  // namespace AutoLocalization
}  // namespace qv::app
