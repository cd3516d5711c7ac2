// ConfirmationPanel: requests replace one another; an answer runs its callback before hiding.
#include "app/shell/dialogs/ConfirmationPanel.h"

#include <utility>

#include "app/common/BindButton.h"
#include "app/localisation/LanguageManager.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace qv::app {
namespace {

// The caption of a short-form request: the key's meaning now, or the key itself (as for any
// missing word) when there is no language manager to ask.
std::string caption(const char* key) {
    auto* languages = Singleton<AutoLocalization::LanguageManager>::instance();
    return languages ? languages->GetMeaning(key) : std::string(key);
}

}  // namespace

// Callers must test the result: a failed search is logged, yet the empty reference is still
// returned as null.
ConfirmationPanel* ConfirmationPanel::Instance() {
    if (!findIfUnpublished(instance)) log::error("Confirmation instance not found!!!!");
    return instance.get();
}

void ConfirmationPanel::onCreate() {
    // When SetInstance returns false the set-up ends here, before childPanel is taken from the
    // hierarchy.
    if (!SetInstance()) return;
    Transform& t = gameObject()->transform();
    if (t.childCount() == 0) {
        log::error("ConfirmationPanel on " + gameObject()->path() + " has no child to show as the dialog");
        return;
    }
    // Replaces whatever the slot held. The dialog is child 0, so putting another object first
    // would make that one the object shown and hidden.
    childPanel = Ref<GameObject>(t.GetChild(0)->gameObject());
}

void ConfirmationPanel::onStart() {
    bindButton(this, yesButton, "yesButton", &ConfirmationPanel::YesButtonClick);
    bindButton(this, noButton, "noButton", &ConfirmationPanel::NoButtonClick);
}

// The shorter overloads end up here. Requests are not queued: a new one overwrites the texts and
// both callbacks of an unanswered one, whose callbacks then never run.
void ConfirmationPanel::ShowConfirmationPanel(const std::string& msgText, const std::string& yesText,
                                              const std::string& noText, VoidYesButton yesButtonCallback,
                                              VoidNoButton noButtonCallback) {
    // Counted even when there is no dialog to show. Only equality is tested later, so wrapping
    // round to 0 does no harm.
    ++requests_;
    // The parameters hide the fields of the same name; without this-> each callback would be moved
    // onto itself and the field would keep the old one.
    this->yesButtonCallback = std::move(yesButtonCallback);
    this->noButtonCallback = std::move(noButtonCallback);
    SetValues(msgText, yesText, noText);
    if (childPanel)
        childPanel->SetActive(true);
    else
        log::error("ConfirmationPanel on " + gameObject()->path() + " has no dialog to show");
}

void ConfirmationPanel::ShowConfirmationPanel(const std::string& msgText, VoidYesButton yesButtonCallback,
                                              VoidNoButton noButtonCallback) {
    ShowConfirmationPanel(msgText, caption("Yes_Text"), caption("No_Text"), std::move(yesButtonCallback),
                          std::move(noButtonCallback));
}

void ConfirmationPanel::ShowConfirmationPanel(const std::string& msgText, VoidYesButton yesButtonCallback) {
    // The empty function is stored like any other callback; answer tests its copy before calling,
    // so pressing No does not call an empty std::function.
    ShowConfirmationPanel(msgText, std::move(yesButtonCallback), VoidNoButton{});
}

void ConfirmationPanel::write(const Ref<ui::Text>& label, const char* slot, const std::string& text) {
    if (label)
        label->setText(text);
    else
        log::error("ConfirmationPanel on " + gameObject()->path() + ": the slot " + slot + " is empty");
}

void ConfirmationPanel::SetTextMsg(const std::string& msgText) {
    write(this->msgText, "msgText", msgText);
}
void ConfirmationPanel::SetTextYesButton(const std::string& text) {
    write(yesText, "yesText", text);
}
void ConfirmationPanel::SetTextNoButton(const std::string& text) {
    write(noText, "noText", text);
}

void ConfirmationPanel::SetValues(const std::string& msgText, const std::string& yesText, const std::string& noText) {
    SetTextMsg(msgText);
    SetTextYesButton(yesText);
    SetTextNoButton(noText);
}

void ConfirmationPanel::YesButtonClick() {
    answer(yesButtonCallback);
}
void ConfirmationPanel::NoButtonClick() {
    answer(noButtonCallback);
}

// The parameter refers to one of the stored callback fields, so its content can change as soon as
// the callback makes a request.
void ConfirmationPanel::answer(const std::function<void()>& callback) {
    // Taken before the callback runs. With requests_ at 4, a callback that asks nothing leaves it
    // at 4 and the dialog is hidden; one that asks again makes it 5 and the dialog stays.
    const unsigned asked = requests_;
    Ref<ConfirmationPanel> self(this);
    // A copy: the callback may make a new request, which replaces the stored callbacks while
    // this one is still running.
    if (std::function<void()> run = callback) run();
    // The callback may have destroyed this component, so self is tested before any member is read
    // again.
    if (!self) return;
    if (requests_ == asked && childPanel) childPanel->SetActive(false);
}

}  // namespace qv::app
