// Registers the animation components (Animator, TimelinePlayer), the timeline and animator
// controller data assets with their records and enumerations, checked when they are read.
#pragma once

namespace qv {

void registerAnimTypes();

}  // namespace qv
