// A small reusable switcher: previous and next buttons step through a list of names, wrapping at
// both ends, and a label shows the name at the current position. The names are keys of the word
// database: the label shows the meaning in the current UI language and follows every change of
// it; a switcher between the UI languages shows each language's own name in that language's font
// instead, whatever the UI language. Whoever owns the switcher listens to SwitchEvent, raised
// after every step, and reads `index`. Leans on the UI button and text label, the settings'
// language-change event and the language manager.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace qv::app {

class SwitcherElement : public Component {
public:
    int index = 0;
    Ref<ui::Button> NextButton;
    Ref<ui::Button> PreviousButton;
    Ref<ui::Text> text;
    // Scene data cannot hold listeners, so the event always exists, empty until someone listens.
    Listeners<> SwitchEvent;
    // Keys of the word database, such as On_Text or LanguageUrdu_Text.
    std::vector<std::string> switcherNmaes;
    // The names are the UI languages' own names in the order of their numbers (Arabic, English,
    // Indonesian, Urdu): the name at position i is shown as language i writes it, in its font.
    bool languageNames = false;

    void NextButtonClick();
    void PreviousButtonClicked();
    // Shows the name at `index`.
    void SetIndex();
    // Shows the name at `position` without moving `index`.
    void SetIndex(int position);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    // False, with an error line, when there is nothing to step through.
    bool hasNames() const;

    Connection languageChanged_;
};

}  // namespace qv::app
