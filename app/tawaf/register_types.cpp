// Registers the Tawaf's components: the lap counter and its display, the three wrong-way
// detectors and the alert they share, and the ring of waypoints with the guide arrow.
#include "app/register_types.h"

#include "app/common/PublishedInstance.h"
#include "app/tawaf/AlertWrongWayPanel.h"
#include "app/tawaf/Arrow.h"
#include "app/tawaf/CounterTwaf.h"
#include "app/tawaf/DetectCounterTwaf.h"
#include "app/tawaf/DetectWrongWay.h"
#include "app/tawaf/DetectWrongWayTwaff.h"
#include "app/tawaf/PlayerWrongWay.h"
#include "app/tawaf/Way.h"
#include "app/tawaf/WayPointElement.h"
#include "app/tawaf/WayPointManager.h"
#include "engine/scene/component_registry.h"

namespace qv::app::tawaf {
namespace {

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
        .method("SetCounter", &CounterTwaf::SetCounter);
    publishManager("CounterTwaf", &CounterTwaf::instance);
}

void registerWrongWay() {
    registerType<DetectWrongWay>("DetectWrongWay")
        .field("frontPoint", &DetectWrongWay::frontPoint, Required)
        .field("isWrongWay", &DetectWrongWay::isWrongWay);
    registerType<DetectWrongWayTwaff>("DetectWrongWayTwaff").field("isWrongWay", &DetectWrongWayTwaff::isWrongWay);

    // The routine's handle is the component's own business: not data.
    using P = PlayerWrongWay;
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
    registerType<M>("WayPointManager")
        .field("player", &M::player)
        .field("wayPoints", &M::wayPoints, Required)
        .field("currentIndex", &M::currentIndex)
        .method("IncremnetIndex", &M::IncremnetIndex);
    publishManager("WayPointManager", &M::instance);

    using E = WayPointElement;
    registerType<E>("WayPointElement")
        .field("index", &E::index)
        .field("colorGizmoz", &E::colorGizmoz)
        .field("sizeSphere", &E::sizeSphere);
    registerType<Way>("Way").field("index", &Way::index);
    registerType<Arrow>("Arrow").field("offset", &Arrow::offset);
}

}  // namespace

void registerTypes() {
    registerLaps();
    registerWrongWay();
    registerWayfinding();
}

}  // namespace qv::app::tawaf
