// SetFontText: the font follows the language; the text is left alone.
#include "app/localisation/SetFontText.h"

namespace qv::app::AutoLocalization {

void SetFontText::onCreate() {
    follow();
    SetFont();
}

void SetFontText::onStart() {
    SetFont();
}

void SetFontText::SetValues() {
    SetFont();
}

}  // namespace qv::app::AutoLocalization
