// CharacterWalker: walks its object's CharacterController from the virtual axes, the way a
// player steers a figure seen from behind: "Vertical" walks towards where the view looks,
// "Horizontal" to its right, both along the ground; the figure turns to face where it walks.
// It walks only while its view is live (the follow camera): when another camera has the screen
// (the free camera, a video) the figure stands, still held to the ground.
//
// Whatever feeds the axes drives it: the keyboard (W A S D, the arrows), an on-screen stick
// (it sets "Horizontal" and "Vertical" through Input::setAxis), or a scenario walking the
// figure somewhere (axesToward() gives the axes for a direction, as the view sees it).
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv {

class CharacterController;

class CharacterWalker : public Component {
public:
    float walkSpeed = 1.3f;    // metres per second at a full axis: a pilgrim's pace
    float turnSpeed = 360.0f;  // degrees per second
    // A share of walkSpeed that the ground sets: a dense crowd around the figure slows it.
    float speedScale = 1.0f;
    // The camera whose facing the axes follow; empty: the camera the frame is drawn through.
    Ref<GameObject> view;
    // The figures it walks (each with an Animator: the male and the female pilgrim): the bool
    // parameter `walkParameter` of each active one is true while it walks and false while it
    // stands, so that its state machine plays the walk cycle or stands idle.
    std::vector<Ref<GameObject>> figures;
    std::string walkParameter = "Walk";

    // The axes that walk along `direction` (a world direction; only its horizontal part
    // counts), as the view sees it now: (Horizontal, Vertical), each within -1..1.
    Vec2 axesToward(Vec3 direction) const;
    // Whether the view is live, so that the axes walk the figure.
    bool canWalk() const;
    // The speed of the last frame's walk, metres per second.
    float speed() const { return speed_; }

    void onUpdate() override;

private:
    // The view's forward and right along the ground; false when there is no live view.
    bool viewAxes(Vec3& forward, Vec3& right) const;
    void tellFigures(bool walking);

    float speed_ = 0.0f;
};

}  // namespace qv
