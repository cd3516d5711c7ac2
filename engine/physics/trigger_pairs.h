// The overlaps of trigger volumes from one physics step to the next, and the enter / stay /
// leave events that their changes make. Plain bookkeeping, apart from the physics library, so
// that the rules are tested on their own:
//   - a pair found in a step it was not in before enters, then stays;
//   - a pair found again stays (once per step);
//   - a pair no longer found leaves, once;
//   - a collider taken out of the world ends all its pairs at once, each with one leave, and no
//     later step reports it again.
// Within a step the leaves come first, then the enters and stays, each in collider order, so the
// same steps always give the same events.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/physics/physics_types.h"

namespace qv::physics {

class TriggerPairs {
public:
    struct Pair {
        ColliderId trigger;
        ColliderId other;
        std::uint64_t triggerUserData = 0;
        std::uint64_t otherUserData = 0;
    };

    // Replaces the overlaps with those `found` in this step (any order; duplicates are fine) and
    // appends the events to `events`.
    void update(std::vector<Pair> found, std::vector<TriggerEvent>& events);
    // Ends every overlap that `id` takes part in, as volume or as visitor, appending a leave for
    // each to `leaves`.
    void remove(ColliderId id, std::vector<TriggerEvent>& leaves);

    std::size_t size() const { return pairs_.size(); }
    bool contains(ColliderId trigger, ColliderId other) const;

private:
    std::vector<Pair> pairs_;  // sorted by (trigger, other)
};

}  // namespace qv::physics
