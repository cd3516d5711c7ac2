// Registers the Tawaf's components: the lap counter and its display, the three wrong-way
// detectors and the alert they share, the ring of waypoints with the guide arrow, and the scene's
// other trigger volumes with the information cards.
#include "app/register_types.h"

#include "app/common/PublishedInstance.h"
#include "app/tawaf/AlertWrongWayPanel.h"
#include "app/tawaf/Arrow.h"
#include "app/tawaf/CounterTwaf.h"
#include "app/tawaf/DetectCounterTwaf.h"
#include "app/tawaf/DetectWrongWay.h"
#include "app/tawaf/DetectWrongWayTwaff.h"
#include "app/tawaf/EnterCharacterTrigger.h"
#include "app/tawaf/EnterPoint.h"
#include "app/tawaf/EnterPoints.h"
#include "app/tawaf/IdtibaByTawaf.h"
#include "app/tawaf/InfoData.h"
#include "app/tawaf/InfoPanel.h"
#include "app/tawaf/PlayerWrongWay.h"
#include "app/tawaf/TriggerAnimation.h"
#include "app/tawaf/Way.h"
#include "app/tawaf/WayPointElement.h"
#include "app/tawaf/WayPointManager.h"
#include "engine/scene/component_registry.h"

namespace qv::app::tawaf {
namespace {

// Ties the names by which components, fields and methods are looked up to the C++ members behind
// them. registerTypes at the end runs the four group functions, and each of them describes its
// types and publishes the managers among them. The strings are what by-name callers pass, so
// renaming a C++ member is harmless while changing its string breaks those callers.
void registerLaps() {
    using D = DetectCounterTwaf;
    registerType<D>("DetectCounterTwaf")
        .field("trigger1", &D::trigger1)
        .field("trigger2", &D::trigger2)
        .field("trigger3", &D::trigger3)
        .field("count", &D::count)
        .method("ActivQuiz", &D::ActivQuiz);

    registerType<CounterTwaf>("CounterTwaf")
        .field("counterText", &CounterTwaf::counterText, Required)
        .field("display", &CounterTwaf::display)
        .field("tawafUnderWay", &CounterTwaf::tawafUnderWay)
        .method("SetCounter", &CounterTwaf::SetCounter)
        .method("SetTawafUnderWay", &CounterTwaf::SetTawafUnderWay);
    // The address of the static instance is handed over, not its present value, so registration
    // does not need a live manager.
    publishManager("CounterTwaf", &CounterTwaf::instance);
}

// The three detectors each register an isWrongWay of their own, so clearing one says nothing about
// the others. What they share is the alert panel, published at the end.
void registerWrongWay() {
    registerType<DetectWrongWay>("DetectWrongWay")
        .field("frontPoint", &DetectWrongWay::frontPoint, Required)
        .field("isWrongWay", &DetectWrongWay::isWrongWay);
    registerType<DetectWrongWayTwaff>("DetectWrongWayTwaff").field("isWrongWay", &DetectWrongWayTwaff::isWrongWay);

    // The routine's handle is the component's own business: not data.
    using P = PlayerWrongWay;
    // currentIndex is the marker last crossed, and onStart does not reset it, so a value set
    // beforehand decides which marker is expected first. With 0 that is marker 1, and crossing
    // marker 0 first counts as out of order.
    registerType<P>("PlayerWrongWay")
        .field("currentIndex", &P::currentIndex)
        .field("isWrongWay", &P::isWrongWay)
        .field("otherIndex", &P::otherIndex)
        .field("isShowed", &P::isShowed);

    registerType<AlertWrongWayPanel>("AlertWrongWayPanel")
        .field("panel", &AlertWrongWayPanel::panel, Required)
        .method("ActivePanel", &AlertWrongWayPanel::ActivePanel);
    publishManager("AlertWrongWayPanel", &AlertWrongWayPanel::instance);
}

void registerWayfinding() {
    using M = WayPointManager;
    // IncremnetIndex takes the index of the waypoint just reached, not the new target: passing 2
    // on a ring of five makes 3 the target. Writing currentIndex directly skips that wrapping, and
    // CurrentPointTransform then reports an index off the ring as an error.
    registerType<M>("WayPointManager")
        .field("player", &M::player)
        .field("wayPoints", &M::wayPoints, Required)
        .field("currentIndex", &M::currentIndex)
        .method("IncremnetIndex", &M::IncremnetIndex);
    publishManager("WayPointManager", &M::instance);

    using E = WayPointElement;
    // index has to equal the element's position in the manager's wayPoints, because the arrival
    // handler passes it on unchecked and the target becomes the one after it.
    registerType<E>("WayPointElement")
        .field("index", &E::index)
        .field("colorGizmoz", &E::colorGizmoz)
        .field("sizeSphere", &E::sizeSphere);
    // The indices in a scene must run from 0 without gaps. With markers 0, 1 and 3, crossing 3
    // after 1 raises the wrong-way alert, since only 2 would follow.
    registerType<Way>("Way").field("index", &Way::index);
    registerType<Arrow>("Arrow").field("offset", &Arrow::offset);
    registerType<IdtibaByTawaf>("IdtibaByTawaf")
        .field("idtiba", &IdtibaByTawaf::idtiba)
        .field("covered", &IdtibaByTawaf::covered);
}

// The scene's other volumes: the rite animations' show button, the Kaaba area's move, and the
// information points with their cards.
void registerSceneTriggers() {
    using A = TriggerAnimation;
    // These pairs repeat the enum's values by hand, so a new or renumbered animation must be
    // changed here and in the header together.
    registerEnum<A::AnimationType>("TriggerAnimation.AnimationType",
                                   {{"KABA", 0}, {"RUCKENYMANI", 1}, {"BLACKROCK", 2}, {"MUGAMIBRAHIM", 3}});
    // isViewed goes out through a getter that returns a copy, so changing the result does not
    // alter the component. Its slots are filled by onStart and the show methods.
    registerType<A>("TriggerAnimation")
        .field("currentAnimation", &A::currentAnimation)
        .readOnly<std::vector<bool>>("isViewed", [](const A& a) { return a.isViewed; })
        .field("isEntered", &A::isEntered)
        .method("ShowAnimation1", &A::ShowAnimation1)
        .method("ShowAnimation", &A::ShowAnimation);

    using C = EnterCharacterTrigger;
    // other is exposed for reading only, while the two confirmation answers can be called by name.
    registerType<C>("EnterCharacterTrigger")
        .readOnly<Ref<Collider>>("other", [](const C& c) { return c.other; })
        .method("YesConfirmation", &C::YesConfirmation)
        .method("NoConfirmation", &C::NoConfirmation);

    registerType<EnterPoints>("EnterPoints")
        .field("EnterShape", &EnterPoints::EnterShape, Required)
        .field("index", &EnterPoints::index);
    // Nothing but the type's name is registered, as it exposes no fields or methods here.
    registerType<EnterPoint>("EnterPoint");

    registerRecord<InfoElement>("InfoElement")
        .field("tittle", &InfoElement::tittle)
        .field("infoText", &InfoElement::infoText)
        .field("infoSprite", &InfoElement::infoSprite);
    registerRecord<InfoData>("InfoData").field("infoData", &InfoData::infoData).field("img", &InfoData::img);
    registerRecord<CreateScriptableInfoData>("CreateScriptableInfoData")
        .field("infoData", &CreateScriptableInfoData::infoData);
    registerInfoDataLoader();

    using P = InfoPanel;
    // The method ShowPanel registered here belongs to InfoPanel and is separate from the ShowPanel
    // class that holds the rite animations' show button.
    registerType<P>("InfoPanel")
        .field("panel", &P::panel, Required)
        .field("infoData", &P::infoData, Required)
        .field("titleText", &P::titleText, Required)
        .field("infoText", &P::infoText, Required)
        .field("closeButton", &P::closeButton, Required)
        .field("img", &P::img)
        .field("textImg", &P::textImg)
        .field("indexLanguage", &P::indexLanguage)
        .field("indexInfo", &P::indexInfo)
        .method("ShowPanel", &P::ShowPanel)
        .method("RemovePanel", &P::RemovePanel)
        .method("CloseButtonClick", &P::CloseButtonClick);
    publishManager("InfoPanel", &P::instance);
}

}  // namespace

// The group functions are local to this file, so this is the one way in from outside. A new Tawaf
// component needs an entry in one of them, or a lookup by its type name will not find it.
void registerTypes() {
    registerLaps();
    registerWrongWay();
    registerWayfinding();
    registerSceneTriggers();
}

}  // namespace qv::app::tawaf
