// The app's one modal yes/no dialog, shared by both scenes: a caller hands it a message, maybe
// the two captions, and what Yes and No should do; the first button pressed runs its callback
// and hides the dialog. Captions left out are the localised "Yes_Text" and "No_Text", looked up
// at each request in the current UI language. The visible dialog is the first child of this
// component's object. A persistent manager; leans on the language manager and the UI toolkit.
#pragma once

#include <functional>
#include <string>

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace qv::app {

class ConfirmationPanel : public PersistentManager<ConfirmationPanel> {
public:
    using VoidYesButton = std::function<void()>;
    using VoidNoButton = std::function<void()>;

    Ref<GameObject> childPanel;
    VoidYesButton yesButtonCallback;
    VoidNoButton noButtonCallback;
    Ref<ui::Text> msgText;
    Ref<ui::Text> yesText;
    Ref<ui::Text> noText;
    Ref<ui::Button> yesButton;
    Ref<ui::Button> noButton;

    // The published dialog, found in the loaded scenes when none is published yet; null after
    // the error line "Confirmation instance not found!!!!" when there is none at all.
    static ConfirmationPanel* Instance();

    void ShowConfirmationPanel(const std::string& msgText, const std::string& yesText, const std::string& noText,
                               VoidYesButton yesButtonCallback, VoidNoButton noButtonCallback);
    void ShowConfirmationPanel(const std::string& msgText, VoidYesButton yesButtonCallback,
                               VoidNoButton noButtonCallback);
    // No has no callback: it only hides the dialog.
    void ShowConfirmationPanel(const std::string& msgText, VoidYesButton yesButtonCallback);

    void SetTextMsg(const std::string& msgText);
    void SetTextYesButton(const std::string& text);
    void SetTextNoButton(const std::string& text);
    void SetValues(const std::string& msgText, const std::string& yesText, const std::string& noText);

    void YesButtonClick();
    void NoButtonClick();

protected:
    void onCreate() override;
    void onStart() override;

private:
    // Runs the request's callback, then hides the dialog unless the callback asked a new
    // question, which must stay on screen.
    void answer(const std::function<void()>& callback);
    void write(const Ref<ui::Text>& label, const char* slot, const std::string& text);

    // Counts requests, so that an answer can tell whether its callback made a new one.
    unsigned requests_ = 0;
};

}  // namespace qv::app
