// The recorder panel of the guided rites: record, stop, play back, stop the playback, save into
// the catalogue, and next, which closes the panel and takes the rite on where it was opened
// (step 5 of the rite's steps to the map, step 17 back to walking). The time label counts while
// the microphone captures.
//
// Beyond the buttons: leaving with next while recording ends the recording (it is kept as the
// last one, to play); a recording that reaches the recorder's limit stops by itself; next at
// any other step just closes the panel, so that it can always be left. The notice label says,
// in the user's language, when there is no microphone, when the limit stopped the recording,
// when nothing was recorded, and whether a save worked; a save that fails takes no number.
//
// Leans on the recorder, the catalogue, the language manager and the gameplay scene's links.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace qv::app {

class SoundRecorederPanel : public Component {
public:
    Ref<ui::Button> recoredButton;
    Ref<ui::Button> stopButton;
    Ref<ui::Button> playButton;
    Ref<ui::Button> pauseButton;
    Ref<ui::Button> saveButton;
    Ref<ui::Button> nextButton;
    Ref<ui::Text> txtRecTime;
    float timeRecording = 0;
    Ref<AudioSource> _aus;
    audio::AudioClipPtr clipToVoice;
    bool recoreded = false;
    // Carried for the layout; nothing of the panel uses them.
    Ref<ui::Slider> TimeLine;
    Ref<ui::Text> txtRecFile;
    Ref<ui::Text> txtClipTime;
    Ref<ui::Dropdown> ddWafFiles;
    Ref<ui::InputField> ifRename;
    bool isTimeLineOnDrag = false;
    // One line under the buttons for what the user should know; empty when there is nothing.
    Ref<ui::Text> noticeText;

    void Addlistener();
    void ResetButtonPanel();
    void SaveButtonClick();
    void NextButtonClick();
    void StartRecoredButtonClick();
    void PlayButtonClick();
    void StopRecoredButtonClick();
    void PauseButtonClick();
    void Next();
    void Step6();
    void Step18();

    // The key of the notice shown now; empty when none is.
    const std::string& notice() const { return notice_; }

    void onEnable() override;
    void onUpdate() override;

protected:
    void onStart() override;

private:
    void show(const Ref<ui::Button>& button, const char* slot, bool value);
    void tell(const std::string& key);
    // The recorder asked to record and not told to stop yet.
    bool recording() const;

    std::string notice_;
};

}  // namespace qv::app
