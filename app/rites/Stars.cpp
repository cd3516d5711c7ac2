// Stars: showing the first stars of the row.
#include "app/rites/Stars.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {

// Switches the stars by index: with count 2, stars 0 and 1 go on and star 2 goes off. A row of the
// wrong size is logged, yet the stars it does hold are still set.
void Stars::Show(int count) {
    if (stars.size() != kStars)
        log::error("Stars on " + gameObject()->path() + ": the row holds " + std::to_string(stars.size()) +
                   " stars, not " + std::to_string(kStars));
    // The cast to int lets a negative count hide the whole row; an unsigned comparison would show
    // it.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (ui::Image* star = stars[i].get()) star->gameObject()->SetActive(static_cast<int>(i) < count);
}

}  // namespace qv::app
