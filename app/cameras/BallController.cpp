// BallController: pushes, jumps and turns the test ball.
#include "app/cameras/BallController.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/physics/physics_queries.h"
#include "engine/scene/transform.h"

namespace qv::app {
namespace {

// Divides the work between frames and physics steps: onUpdate reads the keys, puts the follower on
// the body and stores a jump request, while onFixedUpdate turns the axes into a force and uses the
// request up. The heading is kept in forwardVector and copied to the follower, whose rotation
// steers the push, so the body's own rolling does not change the direction.
constexpr float kGroundRay = 0.6f;

Quat lookingAlong(Vec3 direction) {
    // The direction must not be zero, since it has no length to normalise.
    return glm::quatLookAtLH(glm::normalize(direction), kUp);
}

}  // namespace

void BallController::onStart() {
    inputJump = false;
    movement = Vec3(0);
    grounded = false;
    rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (!rb) log::error("BallController on " + gameObject()->path() + ": no Rigidbody to push");
    forwardVector = transform().forward();
    if (parent) parent->transform().setRotation(lookingAlong(forwardVector));
}

void BallController::onFixedUpdate() {
    if (!rb || !parent) return;
    movement = parent->transform().rotation() * Vec3(Input::GetAxis("Horizontal"), 0, Input::GetAxis("Vertical"));
    rb->AddForce(movement * speed);
    // The ray starts at the body's position, so ground counts only within 0.6 units below that
    // point.
    grounded = Physics::Raycast(rb->position(), -kUp, kGroundRay, layerMask);
    if (inputJump && grounded) rb->AddForce(kUp * jumpStrength);
    inputJump = false;  // a request lives one step, landed or not
}

void BallController::turnHeading(float degrees) {
    forwardVector = glm::angleAxis(glm::radians(degrees), kUp) * forwardVector;
    if (parent) parent->transform().setRotation(lookingAlong(forwardVector));
}

void BallController::onUpdate() {
    if (parent) parent->transform().setPosition(transform().position());
    if (Input::GetKeyUp(Key::Space)) inputJump = true;
    if (Input::GetKeyUp(Key::Q)) turnHeading(-90);
    if (Input::GetKeyUp(Key::E)) turnHeading(90);
}

}  // namespace qv::app
