// UserVoicePanel: the elements from the catalogue, the empty text and the ways out.
#include "app/recording/UserVoicePanel.h"

#include "app/common/BindButton.h"
#include "app/common/UIMainMenueReferene.h"
#include "app/guidance/PlayerSoundPanelsHelper.h"
#include "app/recording/ElementSound.h"
#include "app/recording/RecordingDataManager.h"
#include "app/recording/RecordingWords.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace qv::app {
namespace {

// Builds the visible list from the catalogue and decides whether the empty text shows. The
// elements are made once, on start, while the check for an empty list runs again each time the
// panel is enabled, through InitUI. Both walk the catalogue's numbers from 0 and skip inactive
// ones, and both get the catalogue here, where its absence is logged.
RecordingDataManager* catalogue() {
    RecordingDataManager* c = RecordingDataManager::instance.get();
    if (!c) log::error("UserVoicePanel: there is no RecordingDataManager; no recording is listed");
    return c;
}

}  // namespace

void UserVoicePanel::onStart() {
    Addlistener();
    FillElemnts();
}

void UserVoicePanel::Addlistener() {
    bindButton(this, backButton, "backButton", &UserVoicePanel::BackButtonClick);
}

void UserVoicePanel::FillElemnts() {
    RecordingDataManager* recordings = catalogue();
    PlayerSoundPanelsHelper* helper = PlayerSoundPanelsHelper::instance.get();
    if (!recordings || !helper || !elementTemplate || !content) {
        if (!helper) log::error("UserVoicePanel: there is no PlayerSoundPanelsHelper; no recording is listed");
        return;
    }
    // The registry is told the count before the loop because the loop writes allUserElments by
    // catalogue number. With a count of 3 and number 1 deleted, Element0 and Element2 are made and
    // stored at 0 and 2, so an index keeps meaning the recording's number.
    helper->SetArrayUser(recordings->count);
    for (int n = 0; n < recordings->count; ++n) {
        if (!recordings->GetActiveEleemnt(n)) continue;
        GameObject* element = World::current().Instantiate(*elementTemplate, &content->transform());
        element->name = "Element" + std::to_string(n);
        if (auto* sound = element->GetComponent<ElementSound>()) {
            sound->index = n;
            if (sound->text) sound->text->setText(recordingCaption(n));
        } else {
            log::error("UserVoicePanel: the element template carries no ElementSound");
        }
        element->SetActive(true);
        helper->allUserElments[static_cast<std::size_t>(n)] = Ref<GameObject>(element);
    }
}

void UserVoicePanel::InitUI() {
    // Set back to true before the scan, because ActiveFillElement only ever clears it.
    isEmpty = true;
    if (emptyText) emptyText->SetActive(false);
    ActiveFillElement();
}

void UserVoicePanel::ActiveFillElement() {
    RecordingDataManager* recordings = catalogue();
    for (int n = 0; recordings && n < recordings->count; ++n) {
        if (recordings->GetActiveEleemnt(n)) {
            isEmpty = false;
            return;
        }
    }
    // Reached when no number is active, and also when the count is 0 or there is no catalogue,
    // since the loop then ends at once.
    if (emptyText) emptyText->SetActive(true);
}

void UserVoicePanel::onUpdate() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    const UIMainMenueReferene* ui = UIMainMenueReferene::instance.get();
    if (ui && ui->ProfilePanel && ui->ProfilePanel->activeInHierarchy()) gameObject()->SetActive(false);
}

void UserVoicePanel::BackButtonClick() {
    gameObject()->SetActive(false);
}

}  // namespace qv::app
