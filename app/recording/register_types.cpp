// Registers the recording subsystem's components: the recorder and its catalogue, the recorder
// panel of the rites and the stand-alone recorder.
#include "app/register_types.h"

#include "app/common/PublishedInstance.h"
#include "app/recording/Mic.h"
#include "app/recording/MirroredRow.h"
#include "app/recording/RecordVoice.h"
#include "app/recording/RecordingDataManager.h"
#include "app/recording/RecoredSound.h"
#include "app/recording/SoundRecorederPanel.h"
#include "engine/scene/component_registry.h"

namespace qv::app::recording {
namespace {

void registerRecorder() {
    // The pieces and clips are made while recording, so they are read, never set from data.
    using M = Mic;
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
    publishManager("Mic", &M::me);

    using D = RecordingDataManager;
    registerType<D>("RecordingDataManager")
        .field("count", &D::count)
        .field("activeVedio", &D::activeVedio)
        .method("SetInstance", &D::SetInstance)
        .method("LoadData", &D::LoadData)
        .method("SaveData", &D::SaveData)
        .method("GetActiveEleemnt", &D::GetActiveEleemnt)
        .method("SetActiveEleemnt", &D::SetActiveEleemnt);
    publishManager("RecordingDataManager", &D::instance);
}

void registerRecorderPanels() {
    using P = SoundRecorederPanel;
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

    registerType<MirroredRow>("MirroredRow").method("Arrange", &MirroredRow::Arrange);

    using V = RecordVoice;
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

    registerType<RecoredSound>("RecoredSound");
}

}  // namespace

void registerTypes() {
    registerRecorder();
    registerRecorderPanels();
}

}  // namespace qv::app::recording
