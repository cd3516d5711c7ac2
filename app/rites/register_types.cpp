// Registers the rite sequence's components: the videos and the end-of-video panel, the scripted
// animations, the garment sweeps and their panel, and the animation trigger registry.
#include "app/register_types.h"

#include "app/common/PublishedInstance.h"
#include "app/rites/AnimationBlendShape.h"
#include "app/rites/AnimationBlendShapeManager.h"
#include "app/rites/AnimationSceneManager.h"
#include "app/rites/BlendAnimPanel.h"
#include "app/rites/PlayVedio.h"
#include "app/rites/TriggerControl.h"
#include "app/rites/VediosManager.h"
#include "app/rites/ViedeoEnding.h"
#include "engine/scene/component_registry.h"

namespace qv::app::rites {
namespace {

// SetValues takes a callback, which scene data and scenarios cannot express.
void registerVideos() {
    using V = VediosManager;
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
    registerType<E>("ViedeoEnding")
        .field("restartButton", &E::restartButton, Required)
        .field("quizButton", &E::quizButton, Required)
        .field("mapButton", &E::mapButton, Required)
        .method("RestartButtonClick", &E::RestartButtonClick)
        .method("QuizButtonClick", &E::QuizButtonClick)
        .method("OpenMapButtonClick", &E::OpenMapButtonClick);
    publishManager("ViedeoEnding", &E::instance);

    registerType<PlayVedio>("PlayVedio");
}

// ActiveAnimation takes a callback, which scene data and scenarios cannot express.
void registerAnimations() {
    using A = AnimationSceneManager;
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

void registerGarments() {
    using B = AnimationBlendShape;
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

}  // namespace

void registerTypes() {
    registerVideos();
    registerAnimations();
    registerGarments();
}

}  // namespace qv::app::rites
