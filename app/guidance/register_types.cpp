// Registers the guidance subsystem's components, records and enumerations: the guide voice
// player and its clip registry, the guide clip and guide language panels, the guide clip list's
// play buttons and progress panel, the instruction text with its data assets, and the ambient
// sounds.
#include "app/register_types.h"

#include <filesystem>

#include "app/common/PublishedInstance.h"
#include "app/guidance/AudioController.h"
#include "app/guidance/AudioMnager.h"
#include "app/guidance/GamePlaySoundPlayManager.h"
#include "app/guidance/GamePlaySounds.h"
#include "app/guidance/GuideLangugePanel.h"
#include "app/guidance/GuideVoiceClips.h"
#include "app/guidance/GuideVoiceController.h"
#include "app/guidance/GuideVoiceReference.h"
#include "app/guidance/GuidevoicePanel.h"
#include "app/guidance/InstructionData.h"
#include "app/guidance/InstructionsTextManager.h"
#include "app/guidance/PlaySoundButton.h"
#include "app/guidance/PlayerSoundProggress.h"
#include "app/guidance/instructionPanel.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/audio/decode.h"
#include "engine/scene/component_registry.h"

namespace qv::app::guidance {
namespace {

// Clip paths in scene data and in the clip-list asset ("media/audio/guide/ar/00.ogg") are files
// under the data root. Registered here only when the engine has not registered a loader itself.
// A clip that cannot be read must not cost the user the scene: the decoder's error line names
// the file, and the clip is a moment of silence, so that whatever waits for it to end goes on.
void registerClipLoader() {
    if (assets::canLoadAsset(typeid(audio::AudioClip))) return;
    registerAssetLoader<audio::AudioClip>([](const std::string& path, std::string& error) {
        if (auto clip = audio::openClipFile(assets::dataPath(path))) return clip;
        auto silence = audio::AudioClip::create(std::filesystem::path(path).stem().string(), 1, 1, 44100);
        if (!silence) error = "not a sound file that can be read";
        return silence;
    });
}

void registerGuideVoice() {
    registerRecord<GuideVoiceClips>("GuideVoiceClips")
        .field("Clips", &GuideVoiceClips::Clips)
        .field("EnglishClips", &GuideVoiceClips::EnglishClips)
        .field("IndonisanClips", &GuideVoiceClips::IndonisanClips)
        .field("UrduClips", &GuideVoiceClips::UrduClips);

    // The lists may come from the scene or from clipList; a list that neither fills is
    // reported when the registry is created.
    using R = GuideVoiceReference;
    registerType<R>("GuideVoiceReference")
        .field("Clips", &R::Clips)
        .field("EnglishClips", &R::EnglishClips)
        .field("IndonisanClips", &R::IndonisanClips)
        .field("UrduClips", &R::UrduClips)
        .field("clipList", &R::clipList)
        .method("SetInstance", &R::SetInstance);
    publishManager("GuideVoiceReference", &R::instance);

    using G = GuideVoiceController;
    using SetMute = void (G::*)();
    using SetMuteTo = void (G::*)(bool);
    registerType<G>("GuideVoiceController")
        .field("audioSource", &G::audioSource, Required)
        .method("PlayByIndex", &G::PlayByIndex)
        .method("PlayTwoSounds", &G::PlayTwoSounds)
        .method("StopSound", &G::StopSound)
        .method("SetMute", static_cast<SetMute>(&G::SetMute))
        .method("SetMute", static_cast<SetMuteTo>(&G::SetMute))
        .method("SetInstance", &G::SetInstance);
    publishManager("GuideVoiceController", &G::instance);

    registerType<GuidevoicePanel>("GuidevoicePanel")
        .field("backButton", &GuidevoicePanel::backButton, Required)
        .method("BackButtonClick", &GuidevoicePanel::BackButtonClick);

    using L = GuideLangugePanel;
    registerType<L>("GuideLangugePanel")
        .field("backButton", &L::backButton, Required)
        .field("ArabicButton", &L::ArabicButton, Required)
        .field("EnglishButton", &L::EnglishButton, Required)
        .method("BackButtonClick", &L::BackButtonClick)
        .method("ArabickButtonClick", &L::ArabickButtonClick)
        .method("EnglishButtonClick", &L::EnglishButtonClick);
}

void registerInstructions() {
    // Data assets: an instruction or a language list left empty is refused where it is written.
    registerRecord<InstructionsDataLanguage>("InstructionsDataLanguage")
        .field("instructionLanguages", &InstructionsDataLanguage::instructionLanguages, Required);
    registerRecord<CreateScriptableInstructions>("CreateScriptableInstructions")
        .field("instructions", &CreateScriptableInstructions::instructions, Required);
    registerRecord<InstructionTimeData>("InstructionTimeData")
        .field("wordsInLine", &InstructionTimeData::wordsInLine)
        .field("timeBetweenLines", &InstructionTimeData::timeBetweenLines);
    registerRecord<FillInstrusctionsData>("FillInstrusctionsData")
        .field("instructionTimeData", &FillInstrusctionsData::instructionTimeData, Required);

    using P = instructionPanel;
    registerType<P>("instructionPanel")
        .field("fillInstrusctions", &P::fillInstrusctions, Required)
        .field("time", &P::time)
        .field("panel", &P::panel, Required)
        .field("createScriptableInstructions", &P::createScriptableInstructions, Required)
        .field("strtDelay", &P::strtDelay)
        .field("instructionText1", &P::instructionText1, Required)
        .field("instructionLeftText", &P::instructionLeftText, Required)
        .field("indexInstruction", &P::indexInstruction)
        .field("indexLanguage", &P::indexLanguage)
        .field("fullText", &P::fullText)
        .field("cumualtiveText1", &P::cumualtiveText1)
        .readOnly<std::string>("space", [](const P&) { return P::space; })
        .method("ShowInstrction", &P::ShowInstrction)
        .method("RemoveInstruction", &P::RemoveInstruction)
        .method("ResetPanl", &P::ResetPanl)
        .method("LoadDataLanguage", &P::LoadDataLanguage);
    publishManager("instructionPanel", &P::instance);

    using M = InstructionsTextManager;
    registerType<M>("InstructionsTextManager")
        .field("instructionPanel", &M::instructionPanel)
        .method("ShowInstrection", &M::ShowInstrection);
    publishManager("InstructionsTextManager", &M::instance);
}

void registerAmbientSounds() {
    using M = GamePlaySoundPlayManager;
    registerType<M>("GamePlaySoundPlayManager")
        .field("peopleSound", &M::peopleSound, Required)
        .field("birdSound", &M::birdSound, Required)
        .field("adanSound", &M::adanSound, Required)
        .field("isFinshedAdan", &M::isFinshedAdan);

    registerType<GamePlaySounds>("GamePlaySounds")
        .field("audioSource", &GamePlaySounds::audioSource, Required)
        .method("ActiveSFX", &GamePlaySounds::ActiveSFX);

    // Everything it has is made on creation from the settings, so nothing is set from data.
    using A = AudioController;
    registerType<A>("AudioController")
        .readOnly<std::string>("audioName", [](const A&) { return A::audioName; })
        .readOnly<Ref<AudioSource>>("audioSource", [](const A& a) { return a.audioSource; })
        .readOnly<audio::AudioClipPtr>("audioClip", [](const A& a) { return a.audioClip; })
        .readOnly<std::string>("soundPath", [](const A& a) { return a.soundPath; })
        .method("PlayAudioFile", &A::PlayAudioFile);

    registerType<AudioMnager>("AudioMnager");
}

// The guide clip list's play buttons and its progress panel. The sound panels' registry, which
// also names the recordings' progress panel, is registered with the recordings.
void registerSoundPanels() {
    registerType<PlaySoundButton>("PlaySoundButton")
        .field("Index", &PlaySoundButton::Index)
        .field("name", &PlaySoundButton::name, Required)
        .readOnly<Ref<ui::Button>>("button", [](const PlaySoundButton& b) { return b.button; })
        .method("ButtonClick", &PlaySoundButton::ButtonClick);

    using P = PlayerSoundProggress;
    TypeBuilder<P> progress = registerType<P>("PlayerSoundProggress");
    soundProgressFields(progress).method("initValues", &P::initValues);
    publishManager("PlayerSoundProggress", &P::instance);
}

}  // namespace

void registerTypes() {
    registerClipLoader();
    registerGuideVoice();
    registerInstructions();
    registerAmbientSounds();
    registerSoundPanels();
}

}  // namespace qv::app::guidance
