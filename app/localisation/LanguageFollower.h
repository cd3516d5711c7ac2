// What the localised label components share: the text label of their own scene object, the
// subscription to the settings' language-change event for as long as the component exists
// (inactive labels still follow, so they are right when shown again), and the font of the
// current language. Not a component of its own. Leans on the settings' event, the language
// manager and the UI text label.
#pragma once

#include "app/localisation/Languages.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace qv::app::AutoLocalization {

class LanguageManager;

class LanguageFollower : public Component {
public:
    Ref<ui::Text> textLabel;

    // The language-change handler.
    virtual void SetValues() = 0;
    // The label's font = the language manager's font of the language its text is written in, and
    // the label's text is shaped as text of that language.
    void SetFont();
    // The language the label's text is written in: the UI language, unless a follower says
    // otherwise.
    virtual Languages textLanguage(LanguageManager& languages);

protected:
    // Takes the label and subscribes SetValues; the first thing each creation hook does.
    void follow();
    void onDestroy() override;
    // The published language manager, or null after the singleton's log line.
    static LanguageManager* manager();
    // The label, or null after an error line naming the object.
    ui::Text* label();

private:
    Connection connection_;
};

}  // namespace qv::app::AutoLocalization
