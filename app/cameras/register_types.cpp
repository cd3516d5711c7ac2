// Registers the cameras' components: the third-person camera's guard, the app's own follow and
// orbit cameras, the decoration spin, the free camera, and the development helpers (the test
// ball, the put-back key, the word-lookup panel, the object that outlives scene loads).
#include "app/register_types.h"

#include "app/cameras/BallController.h"
#include "app/cameras/FreeCamFly.h"
#include "app/cameras/ProtectCamera.h"
#include "app/cameras/Reset.h"
#include "app/cameras/RotateCamera.h"
#include "app/cameras/RotationObject.h"
#include "app/cameras/TPSCamera.h"
#include "app/cameras/Testing.h"
#include "app/cameras/bg.h"
#include "engine/scene/component_registry.h"

namespace qv::app::cameras {

// Describes each camera component to the registry: a type name, then its fields and callable
// methods, each pairing a string with a member pointer. The strings are written separately from
// the C++ names, so renaming a member leaves its registered name as it was.
void registerTypes() {
    using P = ProtectCamera;
    // onStart always overwrites layerMask, and overwrites player when both managers exist; hit
    // holds the result of the latest side probe.
    registerType<P>("ProtectCamera")
        .field("useOcclusion", &P::useOcclusion)
        .field("occlusionLayerMask", &P::occlusionLayerMask)
        .field("player", &P::player)
        .field("layerMask", &P::layerMask)
        .field("hit", &P::hit)
        .method("OccludeRay", &P::OccludeRay)
        .method("Occluding", &P::Occluding);

    using T = TPSCamera;
    // CurrentTarget is replaced in onStart, so a start value for it does not last. LookAt is
    // needed only by RotationCamera.
    registerType<T>("TPSCamera")
        .field("Target", &T::Target, Required)
        .field("LookAt", &T::LookAt, Required)
        .field("OfssetX", &T::OfssetX)
        .field("OfssetY", &T::OfssetY)
        .field("OfssetZ", &T::OfssetZ)
        .field("RotationSpeed", &T::RotationSpeed)
        .field("CurrentTarget", &T::CurrentTarget)
        .field("moveSpeed", &T::moveSpeed)
        .method("Move", &T::Move)
        .method("RotationCamera", &T::RotationCamera);
    // Without t the component does nothing, hence Required.
    registerType<RotateCamera>("RotateCamera")
        .field("t", &RotateCamera::t, Required)
        .field("RotationSpeed", &RotateCamera::RotationSpeed);
    // With r left at zero there is no spin.
    registerType<RotationObject>("RotationObject").field("r", &RotationObject::r);

    using F = FreeCamFly;
    // rb is read-only because onCreate finds it. The bounds default to 0, so a camera with none
    // set is clamped to (0, 0, 0).
    registerType<F>("FreeCamFly")
        .field("moveSpeed", &F::moveSpeed)
        .field("rotationSpeed", &F::rotationSpeed)
        .field("clampX", &F::clampX)
        .field("minClampY", &F::minClampY)
        .field("MaxClampY", &F::MaxClampY)
        .field("clampz", &F::clampz)
        .readOnly<Ref<Rigidbody>>("rb", [](const F& f) { return f.rb; })
        .method("Freez", &F::Freez);

    using B = BallController;
    // onStart resets movement, inputJump, forwardVector and grounded; speed, jumpStrength, parent
    // and layerMask keep their given values.
    registerType<B>("BallController")
        .field("speed", &B::speed)
        .field("jumpStrength", &B::jumpStrength)
        .field("parent", &B::parent)
        .field("layerMask", &B::layerMask)
        .field("movement", &B::movement)
        .field("inputJump", &B::inputJump)
        .field("forwardVector", &B::forwardVector)
        .field("grounded", &B::grounded);
    // Both fields are overwritten in onStart.
    registerType<Reset>("Reset").field("startPos", &Reset::startPos).field("startRot", &Reset::startRot);
    // Testing adds no click listener itself, so OnButtonPress has to be reached from outside,
    // through this name.
    registerType<Testing>("Testing")
        .field("_getMeaning", &Testing::_getMeaning)
        .field("_word", &Testing::_word)
        .field("_meaning", &Testing::_meaning)
        .field("_languages", &Testing::_languages)
        .method("OnButtonPress", &Testing::OnButtonPress)
        .method("Buttonvvvvvvvvvvvvvv", &Testing::Buttonvvvvvvvvvvvvvv);
    // There is nothing to set: onCreate does all the work.
    registerType<bg>("bg");
}

}  // namespace qv::app::cameras
