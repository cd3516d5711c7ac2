// EnterCharacterTrigger: the Kaaba area's confirmation and the move that follows Yes.
#include "app/tawaf/EnterCharacterTrigger.h"

#include "app/localisation/LanguageManager.h"
#include "app/shell/GamePlayManager.h"
#include "app/shell/PlayTypeManager.h"
#include "app/shell/UIPanelsReference.h"
#include "app/shell/dialogs/ConfirmationPanel.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

// Entering a tagged volume opens a confirmation, and Yes may move the pilgrim. onTriggerEnter
// remembers the volume and picks the question from its tag; YesConfirmation reads the remembered
// tag again to choose the destination, and placeAt does the move. The fade panel goes up just
// before the move and a coroutine takes it down a second later.
constexpr float kFadeSeconds = 1.0f;

}  // namespace

void EnterCharacterTrigger::onTriggerEnter(Collider& volume) {
    other = Ref<Collider>(&volume);
    const char* key = volume.CompareTag("EnterKabba")  ? "ConfEnterKaba_Text"
                      : volume.CompareTag("ExitKabba") ? "ConfExitKaba_Text"
                                                       : nullptr;
    if (!key) return;
    ConfirmationPanel* dialog = ConfirmationPanel::Instance();
    if (!dialog) return;
    const std::string text = AutoLocalization::LanguageManager::instance()->GetMeaning(key);
    // The dialog answers later, so both callbacks hold a Ref to this component and test it before
    // use.
    Ref<EnterCharacterTrigger> self(this);
    dialog->ShowConfirmationPanel(
        text,
        [self] {
            if (self) self->YesConfirmation();
        },
        [self] {
            if (self) self->NoConfirmation();
        });
}

void EnterCharacterTrigger::YesConfirmation() {
    if (!PlayTypeManager::instance || PlayTypeManager::instance->currentPlayType != PlayType::FreePlay) return;
    // The remembered volume may be gone by the time Yes is pressed, so it is tested again here.
    if (!other || !GamePlayManager::instance) return;
    if (other->CompareTag("EnterKabba"))
        placeAt(GamePlayManager::instance->enterKabba);
    else if (other->CompareTag("ExitKabba"))
        placeAt(GamePlayManager::instance->exitKabba);
}

void EnterCharacterTrigger::placeAt(const Ref<GameObject>& point) {
    if (!point) {
        log::error("EnterCharacterTrigger: GamePlayManager has no point to move the pilgrim to");
        return;
    }
    if (UIPanelsReference::instance && UIPanelsReference::instance->fadeInPanel) {
        UIPanelsReference::instance->fadeInPanel->SetActive(true);
        // The move below does not wait for the coroutine, which only times the hiding of the
        // panel.
        StartCoroutine(ActiveFadeInPanel());
    }
    transform().setPosition(point->transform().position());
}

Routine EnterCharacterTrigger::ActiveFadeInPanel() {
    co_await WaitForSeconds{kFadeSeconds};
    // Looked up afresh, since the scene may have changed during the wait.
    if (UIPanelsReference::instance && UIPanelsReference::instance->fadeInPanel)
        UIPanelsReference::instance->fadeInPanel->SetActive(false);
}

}  // namespace qv::app
