// What every control a user can act on shares: the interactable flag, and the one rule that
// decides whether a user's click, pick or keystroke reaches the control. Buttons, sliders,
// toggle switches, dropdowns and input fields build on it. Leans on the scene's component model.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace qv::ui {

class Selectable : public Component {
public:
    bool interactable = true;
    // A control that cannot be used is drawn faded. One whose lock shows an outcome (an answer
    // marked right or wrong) stays clear while only its interactable flag holds it.
    bool fadesWhenLocked = true;

    // Why a user's action on this control would be refused now, for the scenario runner's
    // messages; empty when it would go through. A control takes user actions only while its
    // object is active in the hierarchy, the component is enabled and it is interactable.
    std::string_view refusal() const;
    bool acceptsUserAction() const { return refusal().empty(); }
    bool looksUnusable() const;
};

}  // namespace qv::ui
