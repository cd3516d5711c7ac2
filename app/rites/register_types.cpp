// Registers the rite sequence's components: the videos and the end-of-video panel, the scripted
// animations, the garment sweeps and their panel, the animation trigger registry, the rite map
// and its stars, the entry sequences, the step machine, the step panels, the in-game buttons
// and the skip panels.
#include "app/register_types.h"

#include "app/common/PublishedInstance.h"
#include "app/rites/AnimationBlendShape.h"
#include "app/rites/AnimationBlendShapeManager.h"
#include "app/rites/AnimationSceneManager.h"
#include "app/rites/BlendAnimPanel.h"
#include "app/rites/ButtonsPanel.h"
#include "app/rites/EhramPanel.h"
#include "app/rites/EndPanel.h"
#include "app/rites/HajerAswedSkipVedio.h"
#include "app/rites/LebasFemaleSkip.h"
#include "app/rites/Map.h"
#include "app/rites/PlayVedio.h"
#include "app/rites/SkipVedioPanel.h"
#include "app/rites/SkipVedioPanel1.h"
#include "app/rites/SkipVedioPanel2.h"
#include "app/rites/SkipVedioPanel3.h"
#include "app/rites/SkipVedioPanel4.h"
#include "app/rites/SkipVedioPanel5.h"
#include "app/rites/SkipVedioPanel6.h"
#include "app/rites/Stars.h"
#include "app/rites/Suna1Panel.h"
#include "app/rites/Suna2Panel.h"
#include "app/rites/TransationManager.h"
#include "app/rites/TriggerControl.h"
#include "app/rites/TwaffPanel.h"
#include "app/rites/UmraSteps.h"
#include "app/rites/VediosManager.h"
#include "app/rites/ViedeoEnding.h"
#include "engine/scene/component_registry.h"

namespace qv::app::rites {
namespace {

// SetValues takes a callback, which scene data and scenarios cannot express.
void registerVideos() {
    using V = VediosManager;
    // The strings are the names by which scene data and scenarios reach the members, and they
    // repeat the C++ spelling letter for letter (currentVedio, FinshedVedio). Correcting a
    // spelling here alone would compile, but data written with the old name would no longer match.
    // currentVedio is not Required, so a scene may leave it out.
    registerType<V>("VediosManager")
        .field("videos", &V::videos, Required)
        .field("videoPlayer", &V::videoPlayer, Required)
        .field("currentVedio", &V::currentVedio)
        .method("setVideo", &V::setVideo)
        .method("PlayVedio", &V::PlayVedio)
        .method("SkipVedio", &V::SkipVedio)
        .method("FinshedVedio", &V::FinshedVedio);
    publishManager("VediosManager", &V::instance);

    using E = ViedeoEnding;
    // RestartCallback is left out for the same reason as SetValues: it holds a std::function. A
    // panel set up from data alone therefore has no restart to run, and RestartButtonClick leaves
    // it open until code has called SetValues.
    registerType<E>("ViedeoEnding")
        .field("restartButton", &E::restartButton, Required)
        .field("quizButton", &E::quizButton, Required)
        .field("mapButton", &E::mapButton, Required)
        .method("RestartButtonClick", &E::RestartButtonClick)
        .method("QuizButtonClick", &E::QuizButtonClick)
        .method("OpenMapButtonClick", &E::OpenMapButtonClick);
    // Takes the address of the static instance slot, not the manager in it. This panel is created
    // at its first activation, so at registration time there is no object yet to hand over; the
    // address stays valid and can be read later.
    publishManager("ViedeoEnding", &E::instance);

    // Registered by name only: data can put the component on an object but has no field to set and
    // no method to call. Here PlayVedio is the class; the method of the same name above belongs to
    // VediosManager.
    registerType<PlayVedio>("PlayVedio");
}

// ActiveAnimation takes a callback, which scene data and scenarios cannot express.
void registerAnimations() {
    using A = AnimationSceneManager;
    // FinshedVedio is also a method of VediosManager. The two do not clash, because each name is
    // registered under its own type, but a caller has to pick the right manager. TimeLineClips may
    // be missing from the data, while playebale and animationObject may not.
    registerType<A>("AnimationSceneManager")
        .field("TimeLineClips", &A::TimeLineClips)
        .field("playebale", &A::playebale, Required)
        .field("animationObject", &A::animationObject, Required)
        .field("currentIndex", &A::currentIndex)
        .field("isPlaying", &A::isPlaying)
        .method("InActiveAllAnimation", &A::InActiveAllAnimation)
        .method("FinshedVedio", &A::FinshedVedio);
    publishManager("AnimationSceneManager", &A::instance);

    using T = TriggerControl;
    registerType<T>("TriggerControl").field("triggers", &T::triggers, Required).method("RemoveAll", &T::RemoveAll);
    publishManager("TriggerControl", &T::instance);
}

// Of the three types here only the manager is published. AnimationBlendShape and BlendAnimPanel
// have no publishManager call, so they have to be reached through the objects that carry them.
void registerGarments() {
    using B = AnimationBlendShape;
    // None of these fields is Required, so a component may be placed with no data at all. They are
    // plain member pointers: writing activeAnim or isIncrement from data changes the value and
    // runs neither Active nor the two Set methods.
    registerType<B>("AnimationBlendShape")
        .field("blendShapeCount", &B::blendShapeCount)
        .field("blendSpeed", &B::blendSpeed)
        .field("currentIndex", &B::currentIndex)
        .field("activeAnim", &B::activeAnim)
        .field("isIncrement", &B::isIncrement)
        .field("blendvalue", &B::blendvalue)
        .method("Active", &B::Active)
        .method("SetIcrementAnimation", &B::SetIcrementAnimation)
        .method("SetDecrementAnimation", &B::SetDecrementAnimation);

    using M = AnimationBlendShapeManager;
    // anim goes through a getter instead of a member pointer, so it can be inspected from outside
    // but not replaced. The lambda returns a copy of the Ref, which is another handle to the same
    // Animator and not a second animator.
    registerType<M>("AnimationBlendShapeManager")
        .field("redda", &M::redda, Required)
        .field("ezar", &M::ezar, Required)
        .readOnly<Ref<Animator>>("anim", [](const M& m) { return m.anim; })
        .method("Redaa1", &M::Redaa1)
        .method("Redaa2", &M::Redaa2)
        .method("Redaa3", &M::Redaa3)
        .method("Ezar1", &M::Ezar1)
        .method("Ezar2", &M::Ezar2)
        .method("Ezar3", &M::Ezar3)
        .method("Ezar4", &M::Ezar4)
        .method("Ezar5", &M::Ezar5)
        .method("Ezar6", &M::Ezar6)
        .method("Ezar7", &M::Ezar7)
        .method("Ehram", &M::Ehram)
        .method("ResetValues", &M::ResetValues)
        .method("Etba3", &M::Etba3);
    publishManager("AnimationBlendShapeManager", &M::instance);

    using P = BlendAnimPanel;
    // The four buttons must be wired in the scene; index need not be. It is exposed as a bare
    // field, so setting it does not by itself call SetReddaValue or either of the stepping
    // methods.
    registerType<P>("BlendAnimPanel")
        .field("EhramButton", &P::EhramButton, Required)
        .field("Etba3Button", &P::Etba3Button, Required)
        .field("nextButton", &P::nextButton, Required)
        .field("previoisButton", &P::previoisButton, Required)
        .field("index", &P::index)
        .method("NextRedda", &P::NextRedda)
        .method("PrevtRedda", &P::PrevtRedda)
        .method("SetReddaValue", &P::SetReddaValue)
        .method("EhramButtonClick", &P::EhramButtonClick)
        .method("Etba3ButtonClick", &P::Etba3ButtonClick);
}

// Neither type is published as a manager. There is more than one map, as the female ones differ,
// so a single instance name would not say which is meant; the shell asks UIPanelsReference for the
// current map panel instead.
void registerMap() {
    registerType<Stars>("Stars").field("stars", &Stars::stars, Required);

    // Idtiba' and Ramal, with their star rows, are absent from the female maps.
    registerType<Map>("Map")
        .field("homeSceneButton", &Map::homeSceneButton, Required)
        .field("megatButton", &Map::megatButton, Required)
        .field("nea1Button", &Map::nea1Button, Required)
        .field("lebasButton", &Map::lebasButton, Required)
        .field("etpa3Button", &Map::etpa3Button)
        .field("ramelButton", &Map::ramelButton)
        .field("etmamAlTwafButton", &Map::etmamAlTwafButton, Required)
        .field("shortHairButton", &Map::shortHairButton, Required)
        .field("nea2Button", &Map::nea2Button, Required)
        .field("saeButton", &Map::saeButton, Required)
        .field("onButton", &Map::onButton, Required)
        .field("offButton", &Map::offButton, Required)
        .field("MapElemntButton", &Map::MapElemntButton, Required)
        .field("Pins", &Map::Pins, Required)
        .field("stars1", &Map::stars1, Required)
        .field("stars2", &Map::stars2, Required)
        .field("stars3", &Map::stars3, Required)
        .field("stars4", &Map::stars4)
        .field("stars5", &Map::stars5)
        .field("stars6", &Map::stars6, Required)
        .method("InitLocks", &Map::InitLocks)
        .method("SetStars", &Map::SetStars)
        .method("RemoveAllStars", &Map::RemoveAllStars)
        .method("DeActiveAllPins", &Map::DeActiveAllPins)
        .method("MegatButtonClick", &Map::MegatButtonClick)
        .method("Nea1ButtonClick", &Map::Nea1ButtonClick)
        .method("LebasButtonClick", &Map::LebasButtonClick)
        .method("Etba3ButtonClick", &Map::Etba3ButtonClick)
        .method("RamelButtonClick", &Map::RamelButtonClick)
        .method("StarTwafButtonClick", &Map::StarTwafButtonClick)
        .method("YmaniButtonClick", &Map::YmaniButtonClick)
        .method("BlackRockButtonClick", &Map::BlackRockButtonClick)
        .method("HowSaeButtonClick", &Map::HowSaeButtonClick)
        .method("Nea2ButtonClick", &Map::Nea2ButtonClick)
        .method("GreenAreaButtonClick", &Map::GreenAreaButtonClick)
        .method("ShortHairButtonClick", &Map::ShortHairButtonClick)
        .method("HoemeSceneButtonClick", &Map::HoemeSceneButtonClick)
        .method("EhramButtonClick", &Map::EhramButtonClick)
        .method("TwafButtonClick", &Map::TwafButtonClick)
        .method("SaeButtonClick", &Map::SaeButtonClick)
        .method("TahllButtonClick", &Map::TahllButtonClick);
}

// OpenAfter is a routine, which scene data and scenarios cannot start: not registered.
void registerUmraSteps() {
    using U = UmraSteps;
    // currentStep is a plain member pointer: writing it from data changes the stored value but
    // runs no step. To enter a step, call its method. When a step is added to the class it also
    // needs a line here, or scenarios cannot call it by name.
    registerType<U>("UmraSteps")
        .field("currentStep", &U::currentStep)
        .method("Megat", &U::Megat)
        .method("Nea1", &U::Nea1)
        .method("Lebas", &U::Lebas)
        .method("LebasFemale", &U::LebasFemale)
        .method("Etpa3", &U::Etpa3)
        .method("HowStartTwaf", &U::HowStartTwaf)
        .method("RuknYmani", &U::RuknYmani)
        .method("BlackRock", &U::BlackRock)
        .method("MugamIbrahim", &U::MugamIbrahim)
        .method("Ramel", &U::Ramel)
        .method("Etpa3Part2", &U::Etpa3Part2)
        .method("StartTwafPlayer", &U::StartTwafPlayer)
        .method("TwafPlayer", &U::TwafPlayer)
        .method("Skip", &U::Skip)
        .method("SkipRamel", &U::SkipRamel)
        .method("SkipEtpa3", &U::SkipEtpa3)
        .method("SkipPanel", &U::SkipPanel)
        .method("RemoveMugamIbrahim", &U::RemoveMugamIbrahim)
        .method("Ehram", &U::Ehram)
        .method("Sae", &U::Sae)
        .method("HowSae", &U::HowSae)
        .method("Nea2", &U::Nea2)
        .method("GreenArea", &U::GreenArea)
        .method("Tahll", &U::Tahll)
        .method("ShortHair", &U::ShortHair)
        .method("Empty", &U::Empty);
    publishManager("UmraSteps", &U::instance);
}

// Registered apart from UmraSteps although both have a currentStep and both are published. The two
// fields are separate members of separate classes, so setting one through its registration leaves
// the other as it was.
void registerTransationManager() {
    using T = TransationManager;
    // No Step14 is registered: the entry between Step13 and Step15 is Step114, in the string as in
    // the class. Keep both spellings in step, since the compiler checks the member pointer but not
    // the string beside it.
    registerType<T>("TransationManager")
        .field("currentStep", &T::currentStep)
        .method("Step1", &T::Step1)
        .method("Step2", &T::Step2)
        .method("Step3", &T::Step3)
        .method("Step4", &T::Step4)
        .method("Step5", &T::Step5)
        .method("Step6", &T::Step6)
        .method("Step7", &T::Step7)
        .method("Twaff", &T::Twaff)
        .method("Step8", &T::Step8)
        .method("Activesuna1Panel", &T::Activesuna1Panel)
        .method("Step9", &T::Step9)
        .method("Step10", &T::Step10)
        .method("Suna1No", &T::Suna1No)
        .method("Step11", &T::Step11)
        .method("Step12", &T::Step12)
        .method("Step13", &T::Step13)
        .method("Step114", &T::Step114)
        .method("Step15", &T::Step15)
        .method("Step16", &T::Step16)
        .method("Step17", &T::Step17)
        .method("Step18", &T::Step18)
        .method("Step19", &T::Step19)
        .method("Step20", &T::Step20)
        .method("Step21", &T::Step21)
        .method("SkipVedio", &T::SkipVedio)
        .method("RecorederNext", &T::RecorederNext)
        .method("StopAnimation", &T::StopAnimation);
    publishManager("TransationManager", &T::instance);
}

// The answers are inherited, so their member pointers are named through the card's own class.
template <class Card>
void registerSunnahPanel(const char* name) {
    using Button = Ref<ui::Button> Card::*;
    using Handler = void (Card::*)();
    // For an inherited member, &Suna1Panel::yesButton has a type that names the base class, not
    // Suna1Panel. The casts convert it to a pointer into Card, so the builder for Card gets
    // members of its own type. The Handler cast also fixes the signature to no arguments and no
    // result.
    registerType<Card>(name)
        .field("yesButton", static_cast<Button>(&Card::yesButton), Required)
        .field("noButton", static_cast<Button>(&Card::noButton), Required)
        .method("YesButtonClick", static_cast<Handler>(&Card::YesButtonClick))
        .method("NoButtonClick", static_cast<Handler>(&Card::NoButtonClick));
}

// Step panels and the in-game buttons. None is published as a manager, so other code has to find
// them through the scene's own references.
void registerStepPanels() {
    // The two click handlers are spelled differently here, EhramButtonClick and
    // homeSceneButtonClcik. The way home also has another name on each panel below:
    // HomeSceneButtonClick, HomeButtonClick and HomeSceneClick, so one cannot be copied to the
    // next.
    registerType<EhramPanel>("EhramPanel")
        .field("EhramButton", &EhramPanel::EhramButton, Required)
        .field("homeButton", &EhramPanel::homeButton, Required)
        .method("EhramButtonClick", &EhramPanel::EhramButtonClick)
        .method("homeSceneButtonClcik", &EhramPanel::homeSceneButtonClcik);
    registerType<TwaffPanel>("TwaffPanel")
        .field("twaffButton", &TwaffPanel::twaffButton, Required)
        .field("homeButton", &TwaffPanel::homeButton, Required)
        .method("TwaffButtonClick", &TwaffPanel::TwaffButtonClick)
        .method("HomeSceneButtonClick", &TwaffPanel::HomeSceneButtonClick);
    // The string is not derived from the template argument. Swapping the names of these two calls
    // would still compile and would register each card under the other's name.
    registerSunnahPanel<Suna1Panel>("Suna1Panel");
    registerSunnahPanel<Suna2Panel>("Suna2Panel");
    registerType<EndPanel>("EndPanel")
        .field("quizButton", &EndPanel::quizButton, Required)
        .field("homeButton", &EndPanel::homeButton, Required)
        .method("QuizButtonClick", &EndPanel::QuizButtonClick)
        .method("HomeButtonClick", &EndPanel::HomeButtonClick);

    using B = ButtonsPanel;
    // The five buttons and textRecored must be wired; the camera icons and the state in count and
    // animationPlayed may be left out. IconCamera, cameraIcon, cameraIcons and Camera are four
    // different fields that only their exact spelling tells apart.
    registerType<B>("ButtonsPanel")
        .field("SettingButton", &B::SettingButton, Required)
        .field("CameraButton", &B::CameraButton, Required)
        .field("HomeSeneButton", &B::HomeSeneButton, Required)
        .field("recordingButton", &B::recordingButton, Required)
        .field("mapButton", &B::mapButton, Required)
        .field("IconCamera", &B::IconCamera)
        .field("textRecored", &B::textRecored, Required)
        .field("Camera", &B::Camera)
        .field("cameraIcon", &B::cameraIcon)
        .field("cameraIcons", &B::cameraIcons)
        .field("count", &B::count)
        .field("animationPlayed", &B::animationPlayed)
        .method("SettingButtonClick", &B::SettingButtonClick)
        .method("CameraButtonClick", &B::CameraButtonClick)
        .method("HomeSceneClick", &B::HomeSceneClick)
        .method("RecoredButtonClick", &B::RecoredButtonClick)
        .method("MapButtonClick", &B::MapButtonClick);
}

// The delayed-skip routines (skipAfter, SkipAter) cannot be started from data: not registered.
template <class Panel>
TypeBuilder<Panel> registerSkipPanel(const char* name, Ref<ui::Button> Panel::*button, const char* buttonName) {
    // The button comes in as a member pointer with its name, because the panels do not agree on
    // the spelling. skipPending is read through a call, so the value is worked out at the time of
    // asking: a scenario can watch a delayed skip it cannot start. The word template is needed
    // because the builder's type depends on Panel.
    return registerType<Panel>(name)
        .field(buttonName, button, Required)
        .template readOnly<bool>("skipPending", [](const Panel& p) { return p.skipPending(); })
        .method("Skip", &Panel::Skip)
        .method("SkipButtonClick", &Panel::SkipButtonClick);
}

void registerSkipPanels() {
    registerSkipPanel<SkipVedioPanel>("SkipVedioPanel", &SkipVedioPanel::SkiipButton, "SkiipButton");
    // The helper returns the builder, so a panel with more than the common members goes on
    // chaining from there. Only this panel and SkipVedioPanel5 do so; the other seven use the
    // common set as it is.
    registerSkipPanel<SkipVedioPanel1>("SkipVedioPanel1", &SkipVedioPanel1::SkiipButton, "SkiipButton")
        .field("recoredButton", &SkipVedioPanel1::recoredButton, Required)
        .field("tutorialTextButton", &SkipVedioPanel1::tutorialTextButton, Required)
        .method("OpenRecored", &SkipVedioPanel1::OpenRecored);
    registerSkipPanel<SkipVedioPanel2>("SkipVedioPanel2", &SkipVedioPanel2::SkiipButton, "SkiipButton");
    registerSkipPanel<SkipVedioPanel3>("SkipVedioPanel3", &SkipVedioPanel3::SkiipButton, "SkiipButton");
    registerSkipPanel<SkipVedioPanel4>("SkipVedioPanel4", &SkipVedioPanel4::SkiipButton, "SkiipButton");
    registerSkipPanel<SkipVedioPanel5>("SkipVedioPanel5", &SkipVedioPanel5::SkiipButton, "SkiipButton")
        .method("SkipAuto", &SkipVedioPanel5::SkipAuto);
    registerSkipPanel<SkipVedioPanel6>("SkipVedioPanel6", &SkipVedioPanel6::SkiipButton, "SkiipButton");
    // The last two panels call their button SkipButton, with one i. The member and the string have
    // to change together: the old SkiipButton string with this member would compile and register
    // the field under the wrong name.
    registerSkipPanel<HajerAswedSkipVedio>("HajerAswedSkipVedio", &HajerAswedSkipVedio::SkipButton, "SkipButton");
    registerSkipPanel<LebasFemaleSkip>("LebasFemaleSkip", &LebasFemaleSkip::SkipButton, "SkipButton");
}

}  // namespace

// The only way into this file's registrations, as the helpers above are in an unnamed namespace.
// It has to run before scene data that names these types is read. No type appears in two helpers,
// so a new component needs a line in just one of them.
void registerTypes() {
    registerVideos();
    registerAnimations();
    registerGarments();
    registerMap();
    registerUmraSteps();
    registerTransationManager();
    registerStepPanels();
    registerSkipPanels();
}

}  // namespace qv::app::rites
