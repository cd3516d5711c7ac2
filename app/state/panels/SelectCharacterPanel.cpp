// SelectCharacterPanel: the figures, the first-launch and later ways out, and the reset question.
#include "app/state/panels/SelectCharacterPanel.h"

#include "app/common/BindButton.h"
#include "app/common/CurrentChoice.h"
#include "app/common/GameConstant.h"
#include "app/state/GenderManager.h"
#include "app/state/SaveManager.h"
#include "app/state/panels/MainPanels.h"
#include "app/state/panels/ResetQuestion.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/store.h"

namespace qv::app {
namespace {

void showButton(const Ref<ui::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void SelectCharacterPanel::onStart() {
    using P = SelectCharacterPanel;
    bindButton(this, nextpanelButton, "nextpanelButton", &P::NextpanelButtonClick);
    bindButton(this, closepanelButton, "closepanelButton", &P::CloseButtonClick);
    bindButton(this, maleButton, "maleButton", &P::SelectMaleButtonClcik);
    bindButton(this, femaleButton, "femaleButton", &P::SelectFemaleButtonClcik);
}

void SelectCharacterPanel::onEnable() {
    reset = false;
    if (!GenderManager::instance) log::error("SelectCharacterPanel: no GenderManager; showing the male pilgrim");
    index = GenderManager::instance ? GenderManager::instance->currentIndex : 0;
    // Past the first launch the choice closes back to the profile instead of leading on.
    const bool later = prefs::global().getInt(GameConstant::GameLunched, 0) > 2;
    showButton(nextpanelButton, !later);
    showButton(closepanelButton, later);
    for (int figure = 0; figure < static_cast<int>(characters.size()); ++figure) showFigure(figure, false);
    showFigure(index, true);
    markChosen();
}

void SelectCharacterPanel::markChosen() {
    const Ref<ui::Button> choices[] = {maleButton, femaleButton};
    markCurrentChoice(choices, index);
}

void SelectCharacterPanel::onUpdate() {
    if (Input::GetKeyDown(Key::Escape)) CloseButtonClick();
}

void SelectCharacterPanel::showFigure(int figure, bool shown) {
    if (figure < 0 || figure >= static_cast<int>(characters.size()) || !characters[static_cast<std::size_t>(figure)]) {
        log::error("SelectCharacterPanel on " + gameObject()->path() + ": no preview figure " + std::to_string(figure));
        return;
    }
    characters[static_cast<std::size_t>(figure)]->SetActive(shown);
}

void SelectCharacterPanel::pick(int figure) {
    if (index == figure) return;
    showFigure(index, false);
    showFigure(figure, true);
    reset = true;
    index = figure;
    markChosen();
}

void SelectCharacterPanel::SelectMaleButtonClcik() {
    pick(0);
}
void SelectCharacterPanel::SelectFemaleButtonClcik() {
    pick(1);
}

void SelectCharacterPanel::step(int by) {
    const int count = static_cast<int>(characters.size());
    if (count == 0) return log::error("SelectCharacterPanel on " + gameObject()->path() + " has no preview figures");
    showFigure(index, false);
    index = ((index + by) % count + count) % count;
    showFigure(index, true);
    markChosen();
}

void SelectCharacterPanel::NextuttonClick() {
    step(1);
}
void SelectCharacterPanel::PreviousButtonClick() {
    step(-1);
}

bool SelectCharacterPanel::keepChoice() {
    if (!GenderManager::instance) {
        log::error("SelectCharacterPanel: no GenderManager; the character is not changed");
        return false;
    }
    GenderManager::instance->currentIndex = index;
    GenderManager::instance->SaveData();
    return true;
}

void SelectCharacterPanel::NextpanelButtonClick() {
    setMainPanel(main_panels::MainMenue, true, *this);
    gameObject()->SetActive(false);
    // The first choice: nothing to lose yet, so no question and no reset.
    prefs::global().setInt(GameConstant::CharacterIndexKey, index);
    keepChoice();
}

void SelectCharacterPanel::backToProfile() {
    setMainPanel(main_panels::Profile, true, *this);
    setMainPanel(main_panels::MainMenue, true, *this);
}

void SelectCharacterPanel::CloseButtonClick() {
    const int current = GenderManager::instance ? GenderManager::instance->currentIndex : index;
    // Picking the other figure and then the first one again changes nothing: no question. The
    // question is asked over the profile that either answer returns to, not over an empty screen;
    // without a dialog to ask in, the choice is dropped.
    backToProfile();
    if (reset && index != current)
        askResetConfirmation(this, &SelectCharacterPanel::YesButton, &SelectCharacterPanel::NoButton);
    gameObject()->SetActive(false);
}

void SelectCharacterPanel::YesButton() {
    if (keepChoice()) {
        if (SaveManager::instance)
            SaveManager::instance->ResetDataUmra();
        else
            log::error("SelectCharacterPanel: no SaveManager; the progress of the old character is kept");
        // The profile stood behind the question: opened afresh, it shows the points and name the
        // reset left.
        setMainPanel(main_panels::Profile, false, *this);
    }
    backToProfile();
    gameObject()->SetActive(false);
}

void SelectCharacterPanel::NoButton() {
    backToProfile();
    gameObject()->SetActive(false);
}

}  // namespace qv::app
