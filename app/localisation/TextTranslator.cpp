// TextTranslator: the object's name as the key, shaped here or by the Arabic label beside it.
#include "app/localisation/TextTranslator.h"

#include "app/localisation/LanguageManager.h"
#include "app/localisation/RightToLeftShaping.h"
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

void TextTranslator::SetText() {
    LanguageManager* languages = manager();
    if (!languages) return;
    const std::string& key = gameObject()->name;
    if (arabicText) {
        // The Arabic label shapes the raw meaning itself, with the options of the language it is in.
        arabicText->setShaping(shapingOf(languages->CurrentLanguage()));
        arabicText->setText(languages->GetMeaningWithFix(key));
        return;
    }
    if (ui::Text* text = label()) text->setText(languages->GetMeaning(key));
}

}  // namespace qv::app::AutoLocalization
