// A localised static label: its text is the meaning of its own scene object's name in the word
// database, its font that of the current language, and both follow every language change.
// When the object also carries a self-shaping Arabic label, that label gets the raw meaning and
// shapes it itself, so the text is shaped once. Leans on the language manager.
#pragma once

#include "app/localisation/LanguageFollower.h"
#include "engine/ui/arabic_text.h"

namespace qv::app::AutoLocalization {

class TextTranslator : public LanguageFollower {
public:
    Ref<ui::ArabicText> arabicText;

    void SetValues() override;
    void SetText();

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace qv::app::AutoLocalization
