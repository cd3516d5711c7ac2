// TextTranslator: the object's name as the key, shaped here or by the Arabic label beside it.
#include "app/localisation/TextTranslator.h"

#include <string>

#include "app/localisation/LanguageManager.h"
#include "app/localisation/RightToLeftShaping.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app::AutoLocalization {

void TextTranslator::onCreate() {
    follow();
    arabicText = Ref<ui::ArabicText>(GetComponent<ui::ArabicText>());
    SetFont();
    SetText();
}

void TextTranslator::onStart() {
    SetFont();
    SetText();
}

void TextTranslator::SetValues() {
    SetFont();
    SetText();
}

Languages TextTranslator::textLanguage(LanguageManager& languages) {
    if (writtenIn < 0) return languages.CurrentLanguage();
    if (writtenIn > static_cast<int>(Languages::Urdu)) {
        log::error("TextTranslator on " + gameObject()->path() + ": writtenIn " + std::to_string(writtenIn) +
                   " names no UI language; the UI language is used");
        writtenIn = -1;
        return languages.CurrentLanguage();
    }
    return static_cast<Languages>(writtenIn);
}

void TextTranslator::SetText() {
    LanguageManager* languages = manager();
    if (!languages) return;
    const std::string& key = gameObject()->name;
    const Languages language = textLanguage(*languages);
    if (arabicText) {
        // The Arabic label shapes the raw meaning itself, with the options of the language it is in.
        arabicText->setShaping(shapingOf(language));
        arabicText->setText(languages->GetMeaningWithFix(key, language));
        return;
    }
    if (ui::Text* text = label()) text->setText(languages->GetMeaning(key, language));
}

}  // namespace qv::app::AutoLocalization
