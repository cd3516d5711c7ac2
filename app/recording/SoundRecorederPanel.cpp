// SoundRecorederPanel: the button states, the time label, saving into the catalogue, and the
// ways out of the panel.
#include "app/recording/SoundRecorederPanel.h"

#include "app/common/BindButton.h"
#include "app/common/GameConstant.h"
#include "app/common/TimeHelper.h"
#include "app/localisation/LocalisedDigits.h"
#include "app/recording/Mic.h"
#include "app/recording/RecordingDataManager.h"
#include "app/recording/RecordingWords.h"
#include "app/rites/SceneManagers.h"
#include "app/rites/UmraSteps.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/mic/microphone.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

// Takes one recording at a time through start, stop, playback and save. Starting only raises a
// flag on the shared Mic; stopping takes the finished clip into clipToVoice, which playback uses,
// while saving asks Mic to write the file under a number from the catalogue. The buttons'
// visibility is part of the state: an active stop button means this panel is recording. The frame
// update moves the time label, reacts to the recorder's limit and restores the play button when
// playback ends.
Mic* recorder() {
    return Mic::live("SoundRecorederPanel");
}

// Accepts null, so that the results of the panel and camera lookups can be passed straight in.
void setActive(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void SoundRecorederPanel::onStart() {
    Addlistener();
    _aus = Ref<AudioSource>(gameObject()->GetComponent<AudioSource>());
    if (!_aus) log::error("SoundRecorederPanel on " + gameObject()->path() + ": there is no AudioSource to play on");
    // Hidden here because ResetButtonPanel, which runs at each enable, does not touch the play
    // button.
    show(playButton, "playButton", false);
}

void SoundRecorederPanel::Addlistener() {
    using P = SoundRecorederPanel;
    bindButton(this, saveButton, "saveButton", &P::SaveButtonClick);
    bindButton(this, nextButton, "nextButton", &P::NextButtonClick);
    bindButton(this, recoredButton, "recoredButton", &P::StartRecoredButtonClick);
    bindButton(this, playButton, "playButton", &P::PlayButtonClick);
    bindButton(this, stopButton, "stopButton", &P::StopRecoredButtonClick);
    bindButton(this, pauseButton, "pauseButton", &P::PauseButtonClick);
}

void SoundRecorederPanel::onEnable() {
    ResetButtonPanel();
    // The time of the last recording, 00:00 before the first.
    if (txtRecTime) txtRecTime->setText(localisedDigits(TimeHelper::GetTime(timeRecording)));
}

void SoundRecorederPanel::ResetButtonPanel() {
    show(recoredButton, "recoredButton", true);
    show(stopButton, "stopButton", false);
    show(pauseButton, "pauseButton", false);
    show(saveButton, "saveButton", false);
    tell("");
}

void SoundRecorederPanel::show(const Ref<ui::Button>& button, const char* slot, bool value) {
    if (button)
        button->gameObject()->SetActive(value);
    else
        log::error("SoundRecorederPanel on " + gameObject()->path() + ": the slot " + slot + " is empty");
}

void SoundRecorederPanel::tell(const std::string& key) {
    // The key is kept, not the translated text. An empty key clears the label without a word
    // lookup.
    notice_ = key;
    if (noticeText) noticeText->setText(key.empty() ? key : wordFor(key));
}

bool SoundRecorederPanel::recording() const {
    const Mic* mic = Mic::me.get();
    // The raised flag counts as well as a running capture, so leaving the panel also ends a
    // recording that was asked for but is not capturing yet.
    return mic && (mic->isCommandToRecord || mic->isRecordind());
}

void SoundRecorederPanel::onUpdate() {
    Mic* mic = Mic::me.get();
    if (mic && mic->isRecordind()) {
        // Time is added only in frames where the device is capturing, so the wait between the
        // start click and the capture is not counted.
        timeRecording += Time::deltaTime;
        if (txtRecTime) txtRecTime->setText(localisedDigits(TimeHelper::GetTime(timeRecording)));
    }
    // The recorder has stopped itself at its limit while this panel recorded.
    if (mic && mic->stoppedAtLimit && stopButton && stopButton->gameObject()->activeSelf()) {
        // The stop handler hides the stop button, which keeps this branch from running again next
        // frame while stoppedAtLimit is still set. The limit notice must come second, because the
        // handler writes a notice of its own.
        StopRecoredButtonClick();
        tell("RecordingLimit_Text");
    }
    // recoreded is false from a start click until the stop, which keeps the play button from
    // appearing during a recording. Once playback runs out, this swaps pause back to play.
    if (_aus && !_aus->isPlaying() && recoreded) {
        show(pauseButton, "pauseButton", false);
        show(playButton, "playButton", clipToVoice != nullptr);
    }
}

void SoundRecorederPanel::StartRecoredButtonClick() {
    Mic* mic = recorder();
    if (!mic) return;
    // Checked before anything changes, so that without a device the previous clip, time and
    // buttons stay as they were.
    if (mic::microphone().devices().empty()) {
        tell("NoMicrophone_Text");
        return;
    }
    timeRecording = 0;
    recoreded = false;
    mic->isCommandToRecord = true;
    // A limit flag left from the previous recording would, together with the stop button shown
    // below, make the next onUpdate stop the new recording at once.
    mic->stoppedAtLimit = false;
    show(recoredButton, "recoredButton", false);
    show(stopButton, "stopButton", true);
    show(saveButton, "saveButton", false);
    tell("");
}

void SoundRecorederPanel::StopRecoredButtonClick() {
    Mic* mic = recorder();
    // A missing recorder and an empty recording both give null here, and the buttons and notice
    // below treat them alike.
    clipToVoice = mic ? mic->StopRecored() : nullptr;
    show(recoredButton, "recoredButton", true);
    show(stopButton, "stopButton", false);
    recoreded = true;
    // A stop that recorded nothing has nothing to play or save.
    show(saveButton, "saveButton", clipToVoice != nullptr);
    show(playButton, "playButton", clipToVoice != nullptr);
    tell(clipToVoice ? "" : "NothingRecorded_Text");
}

void SoundRecorederPanel::PlayButtonClick() {
    if (!_aus) return;
    // Assigned at every play, since each stop replaces clipToVoice.
    _aus->clip = clipToVoice;
    _aus->Play();
    show(pauseButton, "pauseButton", true);
    show(playButton, "playButton", false);
}

void SoundRecorederPanel::PauseButtonClick() {
    if (_aus) _aus->Stop();
    show(playButton, "playButton", true);
    show(pauseButton, "pauseButton", false);
}

void SoundRecorederPanel::SaveButtonClick() {
    RecordingDataManager* catalogue = RecordingDataManager::instance.get();
    Mic* mic = recorder();
    if (!catalogue || !mic) {
        if (!catalogue) log::error("SoundRecorederPanel: there is no RecordingDataManager; the recording is not saved");
        tell("RecordingNotSaved_Text");
        return;
    }
    // The search skips numbers whose file already exists: with count 4 and a file numbered 4
    // present, n is 5 and count becomes 6. If the write fails, count is set to 5.
    const int n = catalogue->NextFreeNumber(GameConstant::NameFileRecored);
    catalogue->count = n + 1;
    mic->Save(GameConstant::NameFileRecored + std::to_string(n));
    // Save returns nothing, so its outcome has to be read from this flag straight after the call.
    if (!mic->lastSaveOk) {
        // No file: the number is not taken, and the button stays for another try.
        catalogue->count = n;
        tell("RecordingNotSaved_Text");
        return;
    }
    // The counter is stored only after the file was written, so a failed save leaves the stored
    // value alone. Hiding the save button then keeps the same recording from being saved twice.
    catalogue->SaveData();
    show(saveButton, "saveButton", false);
    tell("RecordingSaved_Text");
}

void SoundRecorederPanel::NextButtonClick() {
    // Playback ends first, so that no sound runs on after the panel is left.
    if (_aus) _aus->Stop();
    // Left while recording: the recording ends here and stays the last one, to play or save.
    if (recording()) StopRecoredButtonClick();
    Next();
}

void SoundRecorederPanel::Next() {
    const UmraSteps* steps = UmraSteps::instance.get();
    if (!steps) log::error("SoundRecorederPanel: there is no UmraSteps; the panel only closes");
    // Without UmraSteps the value -1 matches neither step below, so the panel simply closes.
    const int step = steps ? steps->currentStep : -1;
    if (step == 17) {
        Step18();
    } else if (step == 5) {
        Step6();
    } else {
        // Opened elsewhere (the in-game buttons): the panel closes and nothing else changes.
        gameObject()->SetActive(false);
    }
}

void SoundRecorederPanel::Step6() {
    const std::string me = "SoundRecorederPanel";
    // The recorder's own panel is among those hidden, so this path needs no separate close. The
    // view then goes from VedioCamera to TpsCamera and the current map panel opens.
    for (const char* slot : {"RecoredPanel", "SkipPanel2", "ControlsPanel", "ButtonsPanel"})
        setActive(rites::panelSlot(me, slot), false);
    setActive(rites::cameraSlot(me, "TpsCamera"), true);
    setActive(rites::cameraSlot(me, "VedioCamera"), false);
    setActive(rites::CurrentMapPanel(me), true);
}

void SoundRecorederPanel::Step18() {
    const std::string me = "SoundRecorederPanel";
    // Unlike Step6, this path shows the controls and buttons panels and leaves the cameras and the
    // map alone.
    setActive(rites::panelSlot(me, "ControlsPanel"), true);
    setActive(rites::panelSlot(me, "ButtonsPanel"), true);
    setActive(rites::panelSlot(me, "RecoredPanel"), false);
}

}  // namespace qv::app
