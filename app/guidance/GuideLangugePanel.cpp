// GuideLangugePanel: three buttons that close the panel.
#include "app/guidance/GuideLangugePanel.h"

#include "app/common/BindButton.h"
#include "app/common/CurrentChoice.h"
#include "app/state/SettingDataManeger.h"
#include "engine/scene/game_object.h"

namespace qv::app {

// Binding happens here, not in onEnable, so that reopening the panel does not bind the same three
// buttons again.
void GuideLangugePanel::onStart() {
    AddListener();
}

void GuideLangugePanel::onEnable() {
    // The position in this array is the UI language number: Arabic is 0 and English is 1.
    // Indonesian (2), Urdu (3) and the -1 used without settings match no position, so the order
    // must stay in step with the language numbers.
    const Ref<ui::Button> choices[] = {ArabicButton, EnglishButton};
    markCurrentChoice(choices, SettingDataManeger::instance ? SettingDataManeger::instance->Language() : -1);
}

void GuideLangugePanel::AddListener() {
    bindButton(this, backButton, "backButton", &GuideLangugePanel::BackButtonClick);
    bindButton(this, ArabicButton, "ArabicButton", &GuideLangugePanel::ArabickButtonClick);
    bindButton(this, EnglishButton, "EnglishButton", &GuideLangugePanel::EnglishButtonClick);
}

void GuideLangugePanel::close() {
    gameObject()->SetActive(false);
}

void GuideLangugePanel::BackButtonClick() {
    close();
}
void GuideLangugePanel::ArabickButtonClick() {
    close();
}
void GuideLangugePanel::EnglishButtonClick() {
    close();
}

}  // namespace qv::app
