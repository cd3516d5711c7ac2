// Registers the shell subsystem's components, records and enumerations.
#include "app/register_types.h"

#include "app/common/InstanceManager.h"
#include "app/common/PublishedInstance.h"
#include "app/common/ScrollHint.h"
#include "app/common/ShowPanel.h"
#include "app/common/Timer.h"
#include "app/common/UIMainMenueReferene.h"
#include "app/shell/CameraManagers.h"
#include "app/shell/CharacterReference.h"
#include "app/shell/GamePlayManager.h"
#include "app/shell/GameSceneManager.h"
#include "app/shell/LoadingPanel.h"
#include "app/shell/MainMenuePanel.h"
#include "app/shell/MainSceneManager.h"
#include "app/shell/MessageBoxExit.h"
#include "app/shell/MessageBoxReset.h"
#include "app/shell/PlayTypeManager.h"
#include "app/shell/Priority.h"
#include "app/shell/SceneLoader.h"
#include "app/shell/UIPanelsReference.h"
#include "app/shell/dialogs/ConfirmationPanel.h"
#include "app/shell/dialogs/SelectPanels.h"
#include "engine/scene/component_registry.h"

namespace qv::app::shell {
namespace {

// The start scene, scene changes and the play type.
void registerStartUp() {
    // The text names are paired with their numbers by hand, so an enumerator added to or
    // renumbered in PlayType has to be carried over here as well; the compiler does not compare
    // the two.
    registerEnum<PlayType>("PlayType", {{"FreePlay", 0}, {"Umraa", 1}});
    // The member pointers are checked by the compiler, the quoted names are not. Renaming a member
    // breaks the build here, while changing only the string still builds and changes the name that
    // scene data and scenarios have to use.
    registerType<PlayTypeManager>("PlayTypeManager")
        .field("currentPlayType", &PlayTypeManager::currentPlayType)
        .method("SetInstance", &PlayTypeManager::SetInstance);
    // What is handed over is the address of the static instance, not its present value.
    // Registration can therefore run before any manager exists, and an instance set or replaced
    // later is still found through the same address.
    publishManager("PlayTypeManager", &PlayTypeManager::instance);

    // Nothing but methods is registered, so scene data has no field to set on this component.
    registerType<GameSceneManager>("GameSceneManager")
        .method("OpenScene", &GameSceneManager::OpenScene)
        .method("SetInstance", &GameSceneManager::SetInstance);
    publishManager("GameSceneManager", &GameSceneManager::instance);

    // IsLoading is a method of the class, but the lambda offers it as a read-only value: each read
    // calls it afresh, and nothing can be assigned to it. The slider is the one reference a scene
    // has to supply.
    registerType<LoadingPanel>("LoadingPanel")
        .field("loadingSlider", &LoadingPanel::loadingSlider, Required)
        .method("OpenSceneAfterLoading", &LoadingPanel::OpenSceneAfterLoading)
        .method("ProgressLoading", &LoadingPanel::ProgressLoading)
        .readOnly<bool>("IsLoading", [](const LoadingPanel& l) { return l.IsLoading(); })
        .method("SetLoadingScreenActive", &LoadingPanel::SetLoadingScreenActive)
        .method("SetInstance", &LoadingPanel::SetInstance);
    publishManager("LoadingPanel", &LoadingPanel::instance);

    // Each scene has a method and a name of its own instead of one method with a number, so a
    // further LoadScene method needs its own line here. The type is registered without being
    // published as a manager.
    registerType<SceneLoader>("SceneLoader")
        .method("LoadScene0", &SceneLoader::LoadScene0)
        .method("LoadScene1", &SceneLoader::LoadScene1)
        .method("LoadScene2", &SceneLoader::LoadScene2)
        .method("LoadScene3", &SceneLoader::LoadScene3)
        .method("LoadScene4", &SceneLoader::LoadScene4);

    // The spelling LoadNextScne is the member's own, and the string repeats it; correcting one
    // alone would either break the build or change the registered name. Like SceneLoader, this
    // type is not published.
    registerType<Priority>("Priority")
        .field("instanceManager", &Priority::instanceManager, Required)
        .method("LoadNextScne", &Priority::LoadNextScne);

    // The Show operations take callbacks, which scene data and scenarios cannot express.
    registerType<ConfirmationPanel>("ConfirmationPanel")
        .readOnly<Ref<GameObject>>("childPanel", [](const ConfirmationPanel& c) { return c.childPanel; })
        .field("msgText", &ConfirmationPanel::msgText, Required)
        .field("yesText", &ConfirmationPanel::yesText, Required)
        .field("noText", &ConfirmationPanel::noText, Required)
        .field("yesButton", &ConfirmationPanel::yesButton, Required)
        .field("noButton", &ConfirmationPanel::noButton, Required)
        .method("SetTextMsg", &ConfirmationPanel::SetTextMsg)
        .method("SetTextYesButton", &ConfirmationPanel::SetTextYesButton)
        .method("SetTextNoButton", &ConfirmationPanel::SetTextNoButton)
        .method("SetValues", &ConfirmationPanel::SetValues)
        .method("YesButtonClick", &ConfirmationPanel::YesButtonClick)
        .method("NoButtonClick", &ConfirmationPanel::NoButtonClick)
        .method("SetInstance", &ConfirmationPanel::SetInstance);
    // Publishing gives other code a way to the panel by name, whereas the type registration above
    // describes its members. Both use the same string, so a rename has to touch both places.
    publishManager("ConfirmationPanel", &ConfirmationPanel::instance);
}

// The gameplay scene's set-up and registries.
void registerGameplay() {
    using P = UIPanelsReference;
    // The alias only shortens the member pointers; the registered name is the full string. Every
    // field is marked Required, so a panel added to this list in the same way becomes one more
    // reference the gameplay scene must fill.
    registerType<P>("UIPanelsReference")
        .field("ControlsPanel", &P::ControlsPanel, Required)
        .field("ButtonsPanel", &P::ButtonsPanel, Required)
        .field("SettingsPanel", &P::SettingsPanel, Required)
        .field("InstructionPanel", &P::InstructionPanel, Required)
        .field("MainSteps", &P::MainSteps, Required)
        .field("SkipPanel1", &P::SkipPanel1, Required)
        .field("SkipPanel2", &P::SkipPanel2, Required)
        .field("SkipPanel3", &P::SkipPanel3, Required)
        .field("SkipPanel4", &P::SkipPanel4, Required)
        .field("SkipPanel5", &P::SkipPanel5, Required)
        .field("SkipPanel6", &P::SkipPanel6, Required)
        .field("SkipPanel7", &P::SkipPanel7, Required)
        .field("HajerAswadSkip", &P::HajerAswadSkip, Required)
        .field("lebasFemaleSkip", &P::lebasFemaleSkip, Required)
        .field("Lebas", &P::Lebas, Required)
        .field("TwaffPanel", &P::TwaffPanel, Required)
        .field("FinishPanel", &P::FinishPanel, Required)
        .field("Suna1Panel", &P::Suna1Panel, Required)
        .field("Suna2Panel", &P::Suna2Panel, Required)
        .field("RecoredPanel", &P::RecoredPanel, Required)
        .field("QuizPanel", &P::QuizPanel, Required)
        .field("FinishExam", &P::FinishExam, Required)
        .field("map", &P::map, Required)
        .field("mapsUmrra", &P::mapsUmrra, Required)
        .field("EhramAnimationPanel", &P::EhramAnimationPanel, Required)
        .field("EndVedioPanel", &P::EndVedioPanel, Required)
        .field("Arrows", &P::Arrows, Required)
        .field("fadeInPanel", &P::fadeInPanel, Required)
        .method("ActiveMainPanels", &P::ActiveMainPanels);
    // A registry is published in the same way as a manager: by the address of its static instance,
    // which may still be empty when this runs.
    publishManager("UIPanelsReference", &P::instance);

    using C = CharacterReference;
    // This is a pure holder of references: five fields, all Required, and no methods. Behaviour
    // that acts on the characters is registered with other types, such as ActiveCharaters on
    // CameraManagers.
    registerType<C>("CharacterReference")
        .field("TpsCharacter", &C::TpsCharacter, Required)
        .field("FpsCharacter", &C::FpsCharacter, Required)
        .field("Eharamcharacter", &C::Eharamcharacter, Required)
        .field("characters", &C::characters, Required)
        .field("femeleIdel", &C::femeleIdel, Required);
    publishManager("CharacterReference", &C::instance);

    // Built on creation, so read-only: cameras, cameraController and CurrentCamera, which only
    // the camera switch changes.
    using M = CameraManagers;
    // Only two names exist although CameraManagers below has four camera fields. CurrentCamera is
    // read as this enumeration, so it can be reported by name as TPS or FREE, with no name for
    // FpsCamera or VedioCamera.
    registerEnum<CameraType>("CameraType", {{"TPS", 0}, {"FREE", 1}});
    // FpsValues and TpsValues are registered without Required, unlike the cameras and the pivot.
    // The read-only lambdas return by value, so a reader of cameras gets its own copy of the
    // vector; adding to or clearing that copy leaves the manager's list untouched.
    registerType<M>("CameraManagers")
        .field("FpsCamera", &M::FpsCamera, Required)
        .field("TpsCamera", &M::TpsCamera, Required)
        .field("FreeCamera", &M::FreeCamera, Required)
        .field("VedioCamera", &M::VedioCamera, Required)
        .field("pivot", &M::pivot, Required)
        .field("FpsValues", &M::FpsValues)
        .field("TpsValues", &M::TpsValues)
        .readOnly<std::vector<Ref<GameObject>>>("cameras", [](const M& m) { return m.cameras; })
        .readOnly<Ref<FollowCamera>>("cameraController", [](const M& m) { return m.cameraController; })
        .readOnly<CameraType>("CurrentCamera", [](const M& m) { return m.CurrentCamera; })
        .method("SetActive", &M::SetActive)
        .method("SetActiveAll", &M::SetActiveAll)
        .method("SetActiveNextCamera", &M::SetActiveNextCamera)
        .method("ActiveCharaters", &M::ActiveCharaters)
        .method("SetActiveCameraVedio", &M::SetActiveCameraVedio)
        .method("SetPostionCharacter", &M::SetPostionCharacter);
    publishManager("CameraManagers", &M::instance);

    using G = GamePlayManager;
    // All the fields are Required, sounds and buttons as well as scene objects, so a gameplay
    // scene has to supply the whole set. The three methods can be called by name.
    registerType<G>("GamePlayManager")
        .field("npcElments", &G::npcElments, Required)
        .field("enterPointsInfo", &G::enterPointsInfo, Required)
        .field("mapUmmraUI", &G::mapUmmraUI, Required)
        .field("adanSound", &G::adanSound, Required)
        .field("birdSound", &G::birdSound, Required)
        .field("peopleSound", &G::peopleSound, Required)
        .field("mapButton", &G::mapButton, Required)
        .field("trigger", &G::trigger, Required)
        .field("arrows", &G::arrows, Required)
        .field("sounRecoredButton", &G::sounRecoredButton, Required)
        .field("counter", &G::counter, Required)
        .field("characters", &G::characters, Required)
        .field("enterKabba", &G::enterKabba, Required)
        .field("exitKabba", &G::exitKabba, Required)
        .field("enterExitKabbaCollider", &G::enterExitKabbaCollider, Required)
        .field("ismaelDoor", &G::ismaelDoor, Required)
        .method("RemoveLoadingScreen", &G::RemoveLoadingScreen)
        .method("CheckPlayType", &G::CheckPlayType)
        .method("CheckGender", &G::CheckGender);
    publishManager("GamePlayManager", &G::instance);
}

// The main scene's menu, registry and message boxes.
void registerMainMenu() {
    using U = UIMainMenueReferene;
    // The slots are read by setMainPanel through the pointers in main_panels, which logs an error
    // and leaves the panel as it is when a slot is empty; marking them Required states that need
    // up front. ActivePanels and ActiveProfilePanels are method calls offered as values, worked
    // out at each read.
    registerType<U>("UIMainMenueReferene")
        .field("LanguagePanel", &U::LanguagePanel, Required)
        .field("SelectCharacterPanel", &U::SelectCharacterPanel, Required)
        .field("MainMenuePanel", &U::MainMenuePanel, Required)
        .field("SettingPanel", &U::SettingPanel, Required)
        .field("ProfilePanel", &U::ProfilePanel, Required)
        .field("MessageExitPanel", &U::MessageExitPanel, Required)
        .field("MessageResetPanel", &U::MessageResetPanel, Required)
        .field("GuideLanguagePanel", &U::GuideLanguagePanel, Required)
        .field("ArabicUserVoice", &U::ArabicUserVoice, Required)
        .field("GuideUserPanel", &U::GuideUserPanel, Required)
        .field("JournyRecoredPanel", &U::JournyRecoredPanel, Required)
        .readOnly<bool>("ActivePanels", [](const U& u) { return u.ActivePanels(); })
        .readOnly<bool>("ActiveProfilePanels", [](const U& u) { return u.ActiveProfilePanels(); });
    // This is the same static instance that setMainPanel reads directly. It is null in a scene
    // without the registry, a case setMainPanel checks for and logs.
    publishManager("UIMainMenueReferene", &U::instance);

    registerType<MainSceneManager>("MainSceneManager")
        .method("OpenLanguagePanel", &MainSceneManager::OpenLanguagePanel);

    // This is the component type, not the UIMainMenueReferene field of the same name, which refers
    // to a GameObject. The method names mix upper and lower case first letters and include
    // LnguageButtonClick; the strings follow the members exactly.
    registerType<MainMenuePanel>("MainMenuePanel")
        .field("freePlayButton", &MainMenuePanel::freePlayButton, Required)
        .field("ummraButton", &MainMenuePanel::ummraButton, Required)
        .field("settingButton", &MainMenuePanel::settingButton, Required)
        .field("profileButton", &MainMenuePanel::profileButton, Required)
        .field("languageButton", &MainMenuePanel::languageButton, Required)
        .method("UmmraButtonClick", &MainMenuePanel::UmmraButtonClick)
        .method("FreePlayButtonClick", &MainMenuePanel::FreePlayButtonClick)
        .method("settingButtonClick", &MainMenuePanel::settingButtonClick)
        .method("profileButtonClick", &MainMenuePanel::profileButtonClick)
        .method("LnguageButtonClick", &MainMenuePanel::LnguageButtonClick);

    // Both panels are Required, so a scene that has only one of them does not meet this
    // registration.
    registerType<SelectPanels>("SelectPanels")
        .field("ArPanel", &SelectPanels::ArPanel, Required)
        .field("EnPanel", &SelectPanels::EnPanel, Required)
        .method("Switch", &SelectPanels::Switch);

    // Registered as a type only; unlike MessageBoxReset below, it has no published instance to be
    // found by.
    registerType<MessageBoxExit>("MessageBoxExit")
        .field("yesButton", &MessageBoxExit::yesButton, Required)
        .field("noButton", &MessageBoxExit::noButton, Required)
        .method("YesButtonClick", &MessageBoxExit::YesButtonClick)
        .method("NoButtonClick", &MessageBoxExit::NoButtonClick);

    // The field and method names are the same as those of MessageBoxExit. They belong to the type
    // they are registered on, so the repetition causes no clash.
    registerType<MessageBoxReset>("MessageBoxReset")
        .field("yesButton", &MessageBoxReset::yesButton, Required)
        .field("noButton", &MessageBoxReset::noButton, Required)
        .method("YesButtonClick", &MessageBoxReset::YesButtonClick)
        .method("NoButtonClick", &MessageBoxReset::NoButtonClick);
    publishManager("MessageBoxReset", &MessageBoxReset::instance);
}

}  // namespace

// The types from app/common are registered here directly, then the three helpers add the shell's
// own groups. The helpers sit in the unnamed namespace, so this function is the only way to them
// from outside, and a new helper takes effect only once it is called here.
void registerTypes() {
    // Delays take callbacks, which scene data and scenarios cannot express: no methods.
    registerType<Timer>("Timer");
    publishManager("Timer", &Timer::instance);

    registerType<ShowPanel>("ShowPanel").field("showButton", &ShowPanel::showButton, Required);
    // minThumb is the only field without Required, so a scene may leave it out; scroll and thumb
    // must be given.
    registerType<ScrollHint>("ScrollHint")
        .field("scroll", &ScrollHint::scroll, Required)
        .field("thumb", &ScrollHint::thumb, Required)
        .field("minThumb", &ScrollHint::minThumb)
        .method("Refresh", &ScrollHint::Refresh);
    // The static member of ShowPanel is spelled instnce, so the pointer must be too, while the
    // published name is the ordinary type name.
    publishManager("ShowPanel", &ShowPanel::instnce);

    // SetInstance is exposed by name here as it is on several managers above, which lets data or a
    // scenario trigger it without a compiled call.
    registerType<InstanceManager>("InstanceManager").method("SetInstance", &InstanceManager::SetInstance);
    publishManager("InstanceManager", &InstanceManager::instance);

    registerStartUp();
    registerGameplay();
    registerMainMenu();
}

}  // namespace qv::app::shell
