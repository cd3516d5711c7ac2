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
    // The language whose meaning the label shows, in that language's font, whatever the UI
    // language is: a language's own name reads the same on every screen. -1 (the default)
    // follows the UI language.
    int writtenIn = -1;

    Languages textLanguage(LanguageManager& languages) override;

    void SetValues() override;
    void SetText();

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace qv::app::AutoLocalization
