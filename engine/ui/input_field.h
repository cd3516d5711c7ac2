// The single-line input field: its text, shown in a text label, an event per change and one
// when the user leaves the field (end of edit), and a character limit. A user's typing and the
// scenario runner's `type REF TEXT` go through type() then endEdit(). Leans on the listener
// lists, the text label, UTF-8 decoding of the text service and the selectable gate.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/render_instances.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace qv::ui {

class InputField : public Selectable {
public:
    // The label that shows the text; may be empty.
    Ref<Text> textComponent;
    // A hint shown only while the text is empty ("Your name"); may be empty.
    Ref<Text> placeholder;
    // The most characters (code points) the text may hold, typed or set; 0 or less: no limit.
    int characterLimit = 0;

    // Called with the whole text after each change: each typed character, each set from code.
    Listeners<std::string> onValueChanged;
    // Called with the final text when the user leaves the field.
    Listeners<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // From code: cut to the limit, shown, and onValueChanged when it changed. Not an edit, so
    // no end-of-edit event follows.
    void setText(std::string_view text) { assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { assign(text, false); }

    // A user's typing, character by character. Refused (false) unless acceptsUserAction(). The
    // first call focuses the field, which selects its whole text, so that the first character
    // typed replaces it; later calls add to the end. Characters past the limit and control
    // characters are not taken (a single-line field has no line breaks).
    bool type(const std::string& typed);
    // The user leaves the field: onEndEdit with the text as it stands. False, and no event,
    // when the field was not being edited.
    bool endEdit();
    bool editing() const { return editing_; }

    void onCreate() override { show(); }
    // A field that disappears mid-edit stops editing without the end-of-edit event: listeners
    // must not run in the middle of a panel being switched off.
    void onDisable() override;

    // The kind of graphic its look is drawn as, shown while it is live.
    static DrawKind drawKind();
    void onEnable() override;

private:
    void assign(std::string_view text, bool notify);
    void show();

    std::string text_;
    bool editing_ = false;
    bool replaceOnType_ = false;
    RenderSlot drawn_;
};

}  // namespace qv::ui
