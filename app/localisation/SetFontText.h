// A label that keeps its own text and only takes the font of the current language, following
// every language change. Leans on the language manager.
#pragma once

#include "app/localisation/LanguageFollower.h"

namespace qv::app::AutoLocalization {

class SetFontText : public LanguageFollower {
public:
    void SetValues() override;

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace qv::app::AutoLocalization
