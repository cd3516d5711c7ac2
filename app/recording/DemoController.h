// The recorder demo of the journey recordings panel: record with pause and resume, save under
// the time of day, the data folder's WAV files in a dropdown, load and play one with a timeline
// that can be dragged, rename it, delete it. The recording's state and time ("REC in progress:
// 00:12") and the playback's time read in the UI language and its digits; the line that says
// where a recording was saved keeps the path as the file system spells it.
//
// A name the user typed or picked only ever means a plain file inside the data folder: any
// other is refused with a message on the panel and touches nothing. The file a pick means is
// the one listed, also in a subfolder; a rename never takes an existing name; a delete asks
// first. The buttons are the panel's slots, bound on its first frame. The back button, and the
// back key while the profile shows, close the panel; a recording under way is stopped and saved
// first, so that nothing goes on recording unseen.
//
// Leans on the recorder, the data folder's name guard, the confirmation dialog and TimeHelper.
#pragma once

#include <string>
#include <vector>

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

class DemoController : public Component {
public:
    Ref<AudioSource> _aus;
    float timeRecording = 0;
    Ref<ui::Text> txtRecTime;
    Ref<ui::Text> txtRecFile;
    Ref<ui::Text> txtClipTime;
    Ref<ui::Slider> TimeLine;
    bool isTimeLineOnDrag = false;
    Ref<ui::Dropdown> ddWafFiles;
    Ref<ui::InputField> ifRename;
    audio::AudioClipPtr clipToVoice;

    Ref<ui::Button> recStartButton;
    Ref<ui::Button> recPauseButton;
    Ref<ui::Button> recUnPauseButton;
    Ref<ui::Button> recStopButton;
    Ref<ui::Button> clipPlayButton;
    Ref<ui::Button> clipStopButton;
    Ref<ui::Button> clipPauseButton;
    Ref<ui::Button> clipUnPauseButton;
    Ref<ui::Button> loadButton;
    Ref<ui::Button> deleteButton;
    Ref<ui::Button> renameButton;
    Ref<ui::Button> backButton;
    // One line for what the user should know (a refused name, a save that failed).
    Ref<ui::Text> noticeText;

    void PressRecStart();
    void PressRecPause();
    void PressRecUnPasue();
    void PressRecStop();
    void PressClipPlay();
    void PressClipStop();
    void PressClipPause();
    void PressClipUnPause();
    void PressRename();
    void PressLoad();
    void PressDelete();
    void TimeLineOnBeginDrag();
    void TimeLineOnEndDrag();
    void RefreshFiles();
    void SetDropdownByText(std::string txt);
    void BackButtonClick();

    // The key of the notice shown now; empty when none is.
    const std::string& notice() const { return notice_; }

    void onUpdate() override;
    void onLateUpdate() override;

protected:
    void onStart() override;

private:
    void AddListener();
    void tell(const std::string& key);
    // The full path of the file the dropdown shows, after the name guard; empty (and the panel
    // told why) when there is none that may be touched.
    std::string pickedFile();
    void deletePicked(const std::string& path);

    // The listing behind the dropdown's options, in the same order.
    std::vector<std::string> paths_;
    std::string notice_;
    // The profile showed under the panel at the end of the last frame (the back key's rule).
    bool profileShowed_ = false;
};

}  // namespace qv::app
