// Registers the recording subsystem's components: the recorder and its catalogue, the recorder
// panel of the rites, the stand-alone recorder, and the user's recordings list with its player.
#include "app/register_types.h"

#include "app/common/PublishedInstance.h"
#include "app/guidance/PlayerSoundPanelsHelper.h"
#include "app/guidance/PlayerSoundProggress.h"
#include "app/recording/DemoController.h"
#include "app/recording/ElementSound.h"
#include "app/recording/Mic.h"
#include "app/recording/PlayerUserSoundProgress.h"
#include "app/recording/RecordVoice.h"
#include "app/recording/RecordingDataManager.h"
#include "app/recording/RecoredSound.h"
#include "app/recording/SoundRecorederPanel.h"
#include "app/recording/TestAudio.h"
#include "app/recording/UserArabicVoicePlayer.h"
#include "app/recording/UserVoiceDataRefernce.h"
#include "app/recording/UserVoiceElement.h"
#include "app/recording/UserVoicePanel.h"
#include "engine/scene/component_registry.h"

namespace qv::app::recording {
namespace {

// Describes the recording components to the type registry, so that scene data can create them by
// name, fill their fields and reach their methods. Each block registers one type, then lists what
// may be set, what may only be read and what may be called, and for managers also publishes the
// static reference to the live object. The work is split into four functions by area, and
// registerTypes runs them in turn. The strings are the outside names of the members: renaming a
// C++ member leaves them as they are, and changing a string breaks whatever refers to it.
void registerRecorder() {
    // The pieces and clips are made while recording, so they are read, never set from data.
    using M = Mic;
    // The two constants are read through functions that ignore their argument, because they belong
    // to the class and not to an object. The function for pausedClip returns a copy of the list,
    // so changing that copy does not alter the recorder's own list, though the entries still point
    // to the same clips.
    registerType<M>("Mic")
        .field("SAMLE_RATE", &M::SAMLE_RATE)
        .field("isCommandToRecord", &M::isCommandToRecord)
        .field("strLastSavedPath", &M::strLastSavedPath)
        .field("stoppedAtLimit", &M::stoppedAtLimit)
        .field("lastSaveOk", &M::lastSaveOk)
        .readOnly<int>("TIME_FOR_TEMP_RECORD", [](const M&) { return M::TIME_FOR_TEMP_RECORD; })
        .readOnly<int>("FREQUENCY", [](const M&) { return M::FREQUENCY; })
        .readOnly<std::vector<audio::AudioClipPtr>>("pausedClip", [](const M& m) { return m.pausedClip; })
        .readOnly<audio::AudioClipPtr>("myAudioClip", [](const M& m) { return m.myAudioClip; })
        .readOnly<audio::AudioClipPtr>("newClip", [](const M& m) { return m.newClip; })
        .readOnly<bool>("isRecordind", [](const M& m) { return m.isRecordind(); })
        .readOnly<double>("recordedSeconds", [](const M& m) { return m.recordedSeconds(); })
        .method("RecordStart", &M::RecordStart)
        .method("RecordUnPause", &M::RecordUnPause)
        .method("RecordPause", &M::RecordPause)
        .method("StopRecored", &M::StopRecored)
        .method("Save", &M::Save)
        .method("RecordStopAndSave", &M::RecordStopAndSave)
        .method("Rename", &M::Rename)
        .method("LoadFileNames", &M::LoadFileNames);
    // This manager keeps its reference in me, where most of the others here use instance.
    publishManager("Mic", &M::me);

    using D = RecordingDataManager;
    // SetActiveEleemnt and GetActiveEleemnt work on the catalogue number, the same number the
    // recordings list uses to choose its elements.
    registerType<D>("RecordingDataManager")
        .field("count", &D::count)
        .field("activeVedio", &D::activeVedio)
        .method("SetInstance", &D::SetInstance)
        .method("LoadData", &D::LoadData)
        .method("SaveData", &D::SaveData)
        .method("GetActiveEleemnt", &D::GetActiveEleemnt)
        .method("SetActiveEleemnt", &D::SetActiveEleemnt);
    // The address of the reference is passed, not its present value, since registration runs at
    // start-up and the reference may be filled later.
    publishManager("RecordingDataManager", &D::instance);
}

// The one-letter aliases hold only inside their own function. P is the rite's recorder panel here
// but the recordings' progress panel in registerLibrary, and D stands for three different types in
// this file, so a block moved elsewhere must take its alias along.
void registerRecorderPanels() {
    using P = SoundRecorederPanel;
    // Required goes to the six buttons and the two labels the panel works with. The timeline, file
    // label, clip time, dropdown and rename field stay optional because the panel does not use
    // them. The notice key is private, so it is read through notice(), and the function hands out
    // a copy of the string.
    registerType<P>("SoundRecorederPanel")
        .field("recoredButton", &P::recoredButton, Required)
        .field("stopButton", &P::stopButton, Required)
        .field("playButton", &P::playButton, Required)
        .field("pauseButton", &P::pauseButton, Required)
        .field("saveButton", &P::saveButton, Required)
        .field("nextButton", &P::nextButton, Required)
        .field("txtRecTime", &P::txtRecTime, Required)
        .field("timeRecording", &P::timeRecording)
        .field("recoreded", &P::recoreded)
        .field("TimeLine", &P::TimeLine)
        .field("txtRecFile", &P::txtRecFile)
        .field("txtClipTime", &P::txtClipTime)
        .field("ddWafFiles", &P::ddWafFiles)
        .field("ifRename", &P::ifRename)
        .field("isTimeLineOnDrag", &P::isTimeLineOnDrag)
        .field("noticeText", &P::noticeText, Required)
        .readOnly<Ref<AudioSource>>("_aus", [](const P& p) { return p._aus; })
        .readOnly<audio::AudioClipPtr>("clipToVoice", [](const P& p) { return p.clipToVoice; })
        .readOnly<std::string>("notice", [](const P& p) { return p.notice(); })
        .method("ResetButtonPanel", &P::ResetButtonPanel)
        .method("SaveButtonClick", &P::SaveButtonClick)
        .method("NextButtonClick", &P::NextButtonClick)
        .method("StartRecoredButtonClick", &P::StartRecoredButtonClick)
        .method("PlayButtonClick", &P::PlayButtonClick)
        .method("StopRecoredButtonClick", &P::StopRecoredButtonClick)
        .method("PauseButtonClick", &P::PauseButtonClick)
        .method("Next", &P::Next)
        .method("Step6", &P::Step6)
        .method("Step18", &P::Step18);

    using V = RecordVoice;
    // The audio source and the captured clip are offered for reading only, which leaves
    // timeRecored as the one value that data can set.
    registerType<V>("RecordVoice")
        .field("timeRecored", &V::timeRecored)
        .readOnly<Ref<AudioSource>>("audioSource", [](const V& v) { return v.audioSource; })
        .readOnly<audio::AudioClipPtr>("mic", [](const V& v) { return v.mic; })
        .method("StartRecored", &V::StartRecored)
        .method("StopRecored", &V::StopRecored)
        .method("Play", &V::Play)
        .method("StopPlay", &V::StopPlay)
        .method("Save", &V::Save);
    publishManager("RecordVoice", &V::instance);

    // Registered by name alone: data can place the component on an object, but finds no field or
    // method of it here.
    registerType<RecoredSound>("RecoredSound");
}

// The user's own recordings in the main scene: the list, its elements, the player and its
// progress panel, the loader no code calls, and the sound panels' registry that the guide clip
// list shares (registered here because it names the recordings' progress panel).
void registerLibrary() {
    using U = UserVoicePanel;
    // The template and the content object are needed for any listing, as FillElemnts returns
    // without making elements when either is empty. isEmpty holds the result of the last scan, and
    // InitUI overwrites it on every enable, so a value set in data does not last.
    registerType<U>("UserVoicePanel")
        .field("backButton", &U::backButton, Required)
        .field("elementTemplate", &U::elementTemplate, Required)
        .field("content", &U::content, Required)
        .field("emptyText", &U::emptyText, Required)
        .field("isEmpty", &U::isEmpty)
        .method("InitUI", &U::InitUI)
        .method("FillElemnts", &U::FillElemnts)
        .method("ActiveFillElement", &U::ActiveFillElement)
        .method("BackButtonClick", &U::BackButtonClick);
    // The panel fills this reference itself in onCreate, which is why no SetInstance is listed for
    // it, unlike the persistent managers.
    publishManager("UserVoicePanel", &U::instance);

    using E = ElementSound;
    // index is not Required because FillElemnts writes it on each new element. The caption label
    // is set there too, which needs the text slot filled.
    registerType<E>("ElementSound")
        .field("index", &E::index)
        .field("text", &E::text, Required)
        .field("button", &E::button, Required)
        .field("deletebutton", &E::deletebutton, Required)
        .method("PlaySound", &E::PlaySound)
        .method("DeleteButtonClick", &E::DeleteButtonClick)
        .method("Delete", &E::Delete)
        .method("NoButton", &E::NoButton);

    using A = UserArabicVoicePlayer;
    // LoadAndPlay is left off the list: callers go through PlaySound, which stops the source and
    // empties it before starting that coroutine.
    registerType<A>("UserArabicVoicePlayer")
        .field("audioSource", &A::audioSource, Required)
        .field("filename", &A::filename)
        .field("testPath", &A::testPath)
        .readOnly<audio::AudioClipPtr>("audioClip", [](const A& a) { return a.audioClip; })
        .method("SetInstance", &A::SetInstance)
        .method("PlaySound", &A::PlaySound)
        .method("StopSound", &A::StopSound)
        .method("CheckSetting", &A::CheckSetting);
    publishManager("UserArabicVoicePlayer", &A::instance);

    using P = PlayerUserSoundProgress;
    // The builder is kept in a variable so that it can be handed to soundProgressFields, and the
    // result of that call then takes this panel's own method.
    TypeBuilder<P> progress = registerType<P>("PlayerUserSoundProgress");
    soundProgressFields(progress).method("InitElement", &P::InitElement);
    // The member is spelled instanse in this class, unlike in the other managers.
    publishManager("PlayerUserSoundProgress", &P::instanse);

    using D = UserVoiceDataRefernce;
    // Both filename and path can be set before FillAudioClipList is called. An empty path falls
    // back to the data folder when the request is made. Each load that succeeds adds one clip to
    // audioClips, so loading the same file twice lists it twice.
    registerType<D>("UserVoiceDataRefernce")
        .field("filename", &D::filename)
        .field("path", &D::path)
        .readOnly<std::vector<audio::AudioClipPtr>>("audioClips", [](const D& d) { return d.audioClips; })
        .method("SetInstance", &D::SetInstance)
        .method("SetPath", &D::SetPath)
        .method("FillAudioClipList", &D::FillAudioClipList);
    publishManager("UserVoiceDataRefernce", &D::instance);

    registerType<UserVoiceElement>("UserVoiceElement");

    using H = PlayerSoundPanelsHelper;
    // allElments is Required, whereas allUserElments is not, because the recordings panel fills it
    // while running: it calls SetArrayUser with the catalogue's count and then stores each element
    // under its number.
    registerType<H>("PlayerSoundPanelsHelper")
        .field("currentButton", &H::currentButton)
        .field("allElments", &H::allElments, Required)
        .field("playerSoundProggress", &H::playerSoundProggress, Required)
        .field("currentUserElementButton", &H::currentUserElementButton)
        .field("allUserElments", &H::allUserElments)
        .field("playerUserSoundProggress", &H::playerUserSoundProggress, Required)
        .field("nameElement", &H::nameElement)
        .method("ActiveAllElements", &H::ActiveAllElements)
        .method("ActiveUserAllElements", &H::ActiveUserAllElements)
        .method("SetArrayUser", &H::SetArrayUser);
    publishManager("PlayerSoundPanelsHelper", &H::instance);
}

// The recorder demo of the journey recordings panel and the playback check.
void registerDemo() {
    using D = DemoController;
    // The timeline, the file and clip labels, the dropdown and the rename field are Required here,
    // although the rite's recorder panel has fields of the same names that are optional. The audio
    // source, the clip and the notice can be read but not set.
    registerType<D>("DemoController")
        .field("timeRecording", &D::timeRecording)
        .field("txtRecTime", &D::txtRecTime, Required)
        .field("txtRecFile", &D::txtRecFile, Required)
        .field("txtClipTime", &D::txtClipTime, Required)
        .field("TimeLine", &D::TimeLine, Required)
        .field("isTimeLineOnDrag", &D::isTimeLineOnDrag)
        .field("ddWafFiles", &D::ddWafFiles, Required)
        .field("ifRename", &D::ifRename, Required)
        .field("recStartButton", &D::recStartButton, Required)
        .field("recPauseButton", &D::recPauseButton, Required)
        .field("recUnPauseButton", &D::recUnPauseButton, Required)
        .field("recStopButton", &D::recStopButton, Required)
        .field("clipPlayButton", &D::clipPlayButton, Required)
        .field("clipStopButton", &D::clipStopButton, Required)
        .field("clipPauseButton", &D::clipPauseButton, Required)
        .field("clipUnPauseButton", &D::clipUnPauseButton, Required)
        .field("loadButton", &D::loadButton, Required)
        .field("deleteButton", &D::deleteButton, Required)
        .field("renameButton", &D::renameButton, Required)
        .field("backButton", &D::backButton, Required)
        .field("noticeText", &D::noticeText, Required)
        .readOnly<Ref<AudioSource>>("_aus", [](const D& d) { return d._aus; })
        .readOnly<audio::AudioClipPtr>("clipToVoice", [](const D& d) { return d.clipToVoice; })
        .readOnly<std::string>("notice", [](const D& d) { return d.notice(); })
        .method("PressRecStart", &D::PressRecStart)
        .method("PressRecPause", &D::PressRecPause)
        .method("PressRecUnPasue", &D::PressRecUnPasue)
        .method("PressRecStop", &D::PressRecStop)
        .method("PressClipPlay", &D::PressClipPlay)
        .method("PressClipStop", &D::PressClipStop)
        .method("PressClipPause", &D::PressClipPause)
        .method("PressClipUnPause", &D::PressClipUnPause)
        .method("PressRename", &D::PressRename)
        .method("PressLoad", &D::PressLoad)
        .method("PressDelete", &D::PressDelete)
        .method("TimeLineOnBeginDrag", &D::TimeLineOnBeginDrag)
        .method("TimeLineOnEndDrag", &D::TimeLineOnEndDrag)
        .method("RefreshFiles", &D::RefreshFiles)
        .method("SetDropdownByText", &D::SetDropdownByText)
        .method("BackButtonClick", &D::BackButtonClick);

    using T = TestAudio;
    // LoadAudio is not listed, since onCreate starts it. PlayAudioFile can be called again later
    // to restart the loaded clip, and logs an error while there is no clip.
    registerType<T>("TestAudio")
        .field("filename", &T::filename)
        .field("filepath", &T::filepath)
        .readOnly<Ref<AudioSource>>("audioSource", [](const T& t) { return t.audioSource; })
        .readOnly<audio::AudioClipPtr>("audioClip", [](const T& t) { return t.audioClip; })
        .method("SetPath", &T::SetPath)
        .method("PlayAudioFile", &T::PlayAudioFile);
}

}  // namespace

// This function has no guard against a second run. The app's own registerTypes provides it with
// its done flag, so the call should come from there.
void registerTypes() {
    registerRecorder();
    registerRecorderPanels();
    registerLibrary();
    registerDemo();
}

}  // namespace qv::app::recording
