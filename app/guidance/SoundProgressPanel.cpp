// SoundProgressPanel: the bar and times from the source, and the three buttons.
#include "app/guidance/SoundProgressPanel.h"

#include "app/common/BindButton.h"
#include "app/common/TimeHelper.h"
#include "app/localisation/LocalisedDigits.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

void show(const Ref<ui::Button>& button, bool value) {
    if (button) button->gameObject()->SetActive(value);
}

}  // namespace

// The methods are bound through the base class, so both kinds of panel share them and differ only
// in source() and hiddenRow().
void SoundProgressPanel::AddListener() {
    using P = SoundProgressPanel;
    bindButton(this, pauseButton, "pauseButton", &P::pauseButtonClick);
    bindButton(this, playButton, "playButton", &P::playButtonClick);
    bindButton(this, closeButton, "closeButton", &P::closeButtonClick);
}

// The slider works in seconds: its maximum is the clip's length, which lets onUpdate pass the
// playing time straight in.
void SoundProgressPanel::showClip(float length, const std::string& caption) {
    if (progressSlider) {
        progressSlider->setMinValue(0);
        progressSlider->setMaxValue(length);
        progressSlider->setValue(0);
    }
    // The slider's value as a plain number until the first frame shows the time.
    if (progressTimeText) progressTimeText->setText(localisedDigits("0"));
    if (fullTimeText) fullTimeText->setText(localisedDigits(TimeHelper::GetTime(length)));
    if (nameText) nameText->setText(caption);
}

// The position is read from the source each frame, not counted here, so a pause needs no handling.
// For a clip of 40 seconds, a time of 10 puts the bar a quarter of the way along.
void SoundProgressPanel::onUpdate() {
    const AudioSource* playing = source();
    if (!playing) return;
    const auto time = static_cast<float>(playing->time());
    if (progressSlider) progressSlider->setValue(time);
    if (progressTimeText) progressTimeText->setText(localisedDigits(TimeHelper::GetTime(time)));
}

// Exactly one of the two buttons is meant to show. They swap even when there is no source, so the
// panel still responds.
void SoundProgressPanel::pauseButtonClick() {
    if (AudioSource* playing = source()) playing->Pause();
    show(playButton, true);
    show(pauseButton, false);
}

void SoundProgressPanel::playButtonClick() {
    // A paused source resumes where it stopped.
    if (AudioSource* playing = source()) playing->Play();
    show(pauseButton, true);
    show(playButton, false);
}

// The row comes back before the panel goes, so the list keeps an entry for the clip. The source
// belongs to another component and is not stopped by hiding the panel, hence the explicit Stop.
void SoundProgressPanel::closeButtonClick() {
    if (GameObject* row = hiddenRow()) row->SetActive(true);
    gameObject()->SetActive(false);
    if (AudioSource* playing = source()) playing->Stop();
}

}  // namespace qv::app
