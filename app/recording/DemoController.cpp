// DemoController: recording and saving, the file list, playback with the timeline, and the
// guarded file operations.
#include "app/recording/DemoController.h"

#include <ctime>
#include <filesystem>
#include <regex>

#include "app/common/BindButton.h"
#include "app/common/TimeHelper.h"
#include "app/common/UIMainMenueReferene.h"
#include "app/localisation/LocalisedDigits.h"
#include "app/recording/Mic.h"
#include "app/recording/RecordingWords.h"
#include "app/shell/dialogs/ConfirmationPanel.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/files/data_folder.h"
#include "engine/files/file_name.h"
#include "engine/files/file_ops.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

// Logs an error when there is no recorder and still returns null, so callers must test the result.
// Code that runs every frame reads Mic::me instead, which would otherwise repeat that error on
// each frame.
Mic* recorder() {
    return Mic::live("DemoController");
}

// Label slots may be left empty in the scene; the text is then dropped.
void write(const Ref<ui::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

// The local time as the long time of day ("15:42:10").
std::string longTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64] = {};
    // %X follows the C locale, so separators can differ; PressRecStop keeps only the digits.
    std::strftime(text, sizeof text, "%X", &local);
    return text;
}

// "REC in progress: 00:12" in the UI language, its digits too.
std::string recLine(const char* key, float seconds) {
    return wordFor(key) + " " + localisedDigits(TimeHelper::GetTime(seconds));
}

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace

// A missing AudioSource is only logged: recording and the file list work without it, and the
// playback handlers test _aus themselves.
void DemoController::onStart() {
    _aus = Ref<AudioSource>(gameObject()->GetComponent<AudioSource>());
    if (!_aus) log::error("DemoController on " + gameObject()->path() + ": there is no AudioSource to play on");
    AddListener();
    RefreshFiles();
}

void DemoController::AddListener() {
    using D = DemoController;
    bindButton(this, recStartButton, "recStartButton", &D::PressRecStart);
    bindButton(this, recPauseButton, "recPauseButton", &D::PressRecPause);
    bindButton(this, recUnPauseButton, "recUnPauseButton", &D::PressRecUnPasue);
    bindButton(this, recStopButton, "recStopButton", &D::PressRecStop);
    bindButton(this, clipPlayButton, "clipPlayButton", &D::PressClipPlay);
    bindButton(this, clipStopButton, "clipStopButton", &D::PressClipStop);
    bindButton(this, clipPauseButton, "clipPauseButton", &D::PressClipPause);
    bindButton(this, clipUnPauseButton, "clipUnPauseButton", &D::PressClipUnPause);
    bindButton(this, loadButton, "loadButton", &D::PressLoad);
    bindButton(this, deleteButton, "deleteButton", &D::PressDelete);
    bindButton(this, renameButton, "renameButton", &D::PressRename);
    bindButton(this, backButton, "backButton", &D::BackButtonClick);
    // The timeline is optional. Leaving here skips only the drag handlers, because every button is
    // bound by now.
    if (!TimeLine) return;
    // The handlers hold a Ref and test it when they run, so a drag event that comes after the
    // panel is gone does nothing.
    Ref<DemoController> self(this);
    TimeLine->onBeginDrag.AddListener([self] {
        if (self) self->TimeLineOnBeginDrag();
    });
    TimeLine->onEndDrag.AddListener([self] {
        if (self) self->TimeLineOnEndDrag();
    });
}

// Keeps the key rather than the translated text, so notice() reads the same in any language. An
// empty key clears the line without a word lookup.
void DemoController::tell(const std::string& key) {
    notice_ = key;
    if (noticeText) noticeText->setText(key.empty() ? key : wordFor(key));
}

// Fills paths_ and the options in the same order, which pickedFile relies on to turn an option's
// index into a path. The selection goes back to the first file, so a caller that wants another one
// must select it afterwards. Without a recorder the list is emptied.
void DemoController::RefreshFiles() {
    Mic* mic = recorder();
    paths_ = mic ? mic->LoadFileNames() : std::vector<std::string>{};
    if (!ddWafFiles) return;
    ddWafFiles->ClearOptions();
    std::vector<std::string> names;
    for (const std::string& path : paths_) names.push_back(fileNameOf(path));
    ddWafFiles->AddOptions(names);
    ddWafFiles->setValue(0);
    ddWafFiles->RefreshShownValue();
}

// The first option with this text wins, and with no match the first option is selected.
void DemoController::SetDropdownByText(std::string txt) {
    if (!ddWafFiles) return;
    int at = 0;
    for (std::size_t i = 0; i < ddWafFiles->options.size(); ++i)
        if (ddWafFiles->options[i].text == txt) {
            at = static_cast<int>(i);
            break;
        }
    ddWafFiles->setValue(at);
    ddWafFiles->RefreshShownValue();
}

void DemoController::BackButtonClick() {
    const Mic* mic = Mic::me.get();
    // A paused recording has isCommandToRecord false but still holds pieces, so both are tested.
    // With neither, stopping would only report that nothing was recorded.
    if (mic && (mic->isCommandToRecord || !mic->pausedClip.empty())) PressRecStop();
    if (_aus) _aus->Stop();
    gameObject()->SetActive(false);
}

// Taken after the updates, so onUpdate judges the back key by what showed at the end of the
// previous frame. A profile that closes on the same key press cannot change the answer, whichever
// component updates first.
void DemoController::onLateUpdate() {
    const UIMainMenueReferene* ui = UIMainMenueReferene::instance.get();
    profileShowed_ = ui && ui->ProfilePanel && ui->ProfilePanel->activeInHierarchy();
}

void DemoController::onUpdate() {
    if (Input::GetKeyDown(Key::Escape) && profileShowed_) {
        BackButtonClick();
        return;
    }
    const Mic* mic = Mic::me.get();
    // Time is added only while the device captures, so pauses do not count.
    if (mic && mic->isRecordind()) {
        timeRecording += Time::deltaTime;
        write(txtRecTime, recLine("RecInProgress_Text", timeRecording));
    }
    // The recorder stopped itself at its limit: the recording is saved as a stop would save it.
    if (mic && mic->stoppedAtLimit && !mic->pausedClip.empty()) {
        // A successful stop empties pausedClip, which keeps this branch from running again on the
        // next frame: stoppedAtLimit stays set until the next RecordStart.
        PressRecStop();
        tell("RecordingLimit_Text");
    }
    if (!_aus) return;
    const audio::AudioClipPtr& clip = _aus->clip;
    // During a drag the slider drives the clip. Its value is a fraction of the length: in a clip
    // of 44100 samples, 0.5 seeks to 22050, while 1.0 would give 44100, one past the end, and is
    // held at 44099. The return keeps the playback code below from moving the handle under the
    // user's finger.
    if (isTimeLineOnDrag && clip) {
        if (TimeLine)
            _aus->setTimeSamples(
                std::min(static_cast<std::int64_t>(TimeLine->value() * clip->samples()), clip->samples() - 1));
        return;
    }
    if (!_aus->isPlaying()) return;
    // The reverse direction: sample 22050 of 88200 puts the handle at 0.25. Setting it without
    // notifying keeps playback from looking like a user's change, and an empty clip is skipped to
    // avoid dividing by zero.
    if (clip && TimeLine && clip->samples() > 0)
        TimeLine->SetValueWithoutNotify(static_cast<float>(_aus->timeSamples()) / clip->samples());
    write(txtClipTime, localisedDigits(TimeHelper::GetTime(static_cast<float>(_aus->time()))));
}

void DemoController::PressRecStart() {
    timeRecording = 0;
    tell("");
    // This only gives the command; Mic opens the device on its next fixed step.
    if (Mic* mic = recorder()) mic->RecordStart();
}

// The paused line stays on screen because onUpdate rewrites this label only while the device
// captures.
void DemoController::PressRecPause() {
    write(txtRecTime, recLine("RecPaused_Text", timeRecording));
    if (Mic* mic = recorder()) mic->RecordPause();
}

// Unlike PressRecStart, this leaves timeRecording alone, so a recording paused at 00:12 counts on
// from there.
void DemoController::PressRecUnPasue() {
    if (Mic* mic = recorder()) mic->RecordUnPause();
}

void DemoController::PressRecStop() {
    Mic* mic = recorder();
    if (!mic) return;
    // "15:42:10" becomes "154210". Mic puts the scene's name before it and, if that file exists, a
    // number after it.
    const std::string name = std::regex_replace(longTimeNow(), std::regex("[^0-9]"), "");
    // Null when nothing was recorded. In that case Mic returns before it updates lastSaveOk, so
    // the clip must be tested first or the result of an earlier save would be read.
    clipToVoice = mic->RecordStopAndSave(name);
    write(txtRecTime, recLine("RecStopped_Text", timeRecording));
    // Only a file that was written is reported as saved.
    if (!clipToVoice) {
        write(txtRecFile, "");
        tell("NothingRecorded_Text");
    } else if (!mic->lastSaveOk) {
        write(txtRecFile, "");
        tell("RecordingNotSaved_Text");
    } else {
        write(txtRecFile, "Record saved: " + mic->strLastSavedPath + ".wav ");
        tell("");
    }
    RefreshFiles();
}

void DemoController::PressClipPlay() {
    if (!_aus) return;
    // This is the last recording. PressLoad puts its clip straight into the source and leaves
    // clipToVoice as it was, so play goes back to the recording.
    _aus->clip = clipToVoice;
    _aus->Play();
}

void DemoController::PressClipStop() {
    if (_aus) _aus->Stop();
}

void DemoController::PressClipPause() {
    if (_aus) _aus->Pause();
}

void DemoController::PressClipUnPause() {
    if (_aus) _aus->UnPause();
}

void DemoController::TimeLineOnBeginDrag() {
    // Until TimeLineOnEndDrag clears this flag, onUpdate seeks to the handle instead of moving it.
    isTimeLineOnDrag = true;
    if (_aus) _aus->Pause();
}

void DemoController::TimeLineOnEndDrag() {
    if (_aus) _aus->Play();
    isTimeLineOnDrag = false;
}

// The name guard runs before any path is formed, and callers take an empty result as the sign to
// stop.
std::string DemoController::pickedFile() {
    const std::string caption = ddWafFiles && ddWafFiles->captionText ? ddWafFiles->captionText->text() : std::string();
    if (!files::isPlainFileName(caption)) {
        log::error("DemoController: \"" + files::printableName(caption) + "\" is not a file of the data folder");
        tell("FileNameRefused_Text");
        return {};
    }
    // The file the list showed under this name, wherever in the data folder it lies.
    const int at = ddWafFiles->value();
    // The index alone is not trusted: the path at that place must also end in the name shown. This
    // is what finds a file in a subfolder, where the caption carries only the last part of the
    // path. If the two disagree, the name is looked up in the data folder.
    if (at >= 0 && static_cast<std::size_t>(at) < paths_.size() &&
        fileNameOf(paths_[static_cast<std::size_t>(at)]) == caption)
        return paths_[static_cast<std::size_t>(at)];
    return files::dataPath(caption).value_or(std::string());
}

void DemoController::PressLoad() {
    const std::string path = pickedFile();
    Mic* mic = recorder();
    if (path.empty() || !mic) return;
    tell("");
    StartCoroutine(mic->LoadAndPlay(path, _aus));
}

void DemoController::PressDelete() {
    const std::string path = pickedFile();
    if (path.empty()) return;
    ConfirmationPanel* dialog = ConfirmationPanel::Instance();
    if (!dialog) return;
    Ref<DemoController> self(this);
    // The path is captured by value when the button is pressed, so picking another file while the
    // dialog is open does not change which one is deleted.
    dialog->ShowConfirmationPanel(wordFor("ConfirmationDelete_Text"), [self, path] {
        if (self) self->deletePicked(path);
    });
}

void DemoController::deletePicked(const std::string& path) {
    if (!files::deleteFile(path)) tell("FileNotChanged_Text");
    // Runs after a failure too, so that the list shows what is really on disk.
    RefreshFiles();
}

void DemoController::PressRename() {
    const std::string typed = ifRename ? ifRename->text() : std::string();
    // The extension is always added: "morning" gives "morning.wav".
    const std::string newName = typed + ".wav";
    std::string why = "no name was typed";
    // An empty entry needs its own test, because the name checked would be ".wav" and not empty.
    // The guard is then not called, and the reason set above is the one logged.
    if (typed.empty() || !files::isPlainFileName(newName, &why)) {
        log::error("DemoController: the name \"" + files::printableName(newName) + "\" is refused: " + why);
        tell("FileNameRefused_Text");
        return;
    }
    const std::string old = pickedFile();
    Mic* mic = recorder();
    if (old.empty() || !mic) return;
    const std::optional<std::string> target = files::dataPath(newName);
    if (!target) return;
    // Tested before the move, so an existing recording is not overwritten.
    if (files::pathExists(*target)) {
        tell("FileNameTaken_Text");
        return;
    }
    tell(mic->Rename(old, *target) ? "" : "FileNotChanged_Text");
    RefreshFiles();
    // Must follow RefreshFiles, which selects the first file. After a failed rename the new name
    // is normally not listed, and the first file stays selected.
    SetDropdownByText(newName);
}

}  // namespace qv::app
