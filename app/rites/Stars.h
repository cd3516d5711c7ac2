// One rite's row of stars on the rite map: the three images that show how many stars its last
// quiz earned. The map shows and hides them; the row holds no state. Leans on the UI image.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace qv::app {

class Stars : public Component {
public:
    static constexpr int kStars = 3;

    std::vector<Ref<ui::Image>> stars;  // exactly three

    // The first `count` stars shown, the others hidden (count clamped to 0..3).
    void Show(int count);
};

}  // namespace qv::app
