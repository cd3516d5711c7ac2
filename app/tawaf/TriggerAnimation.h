// A volume near the Kaaba that, in the guided Umrah, offers the rite animation of its place
// (Rukn Yamani, the Black Stone, Maqam Ibrahim) through the on-screen show button while the
// pilgrim stands in it. The animations belong to the rite steps, reached by name.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace qv::app {

class TriggerAnimation : public Component {
public:
    enum class AnimationType : std::int32_t { KABA = 0, RUCKENYMANI = 1, BLACKROCK = 2, MUGAMIBRAHIM = 3 };

    AnimationType currentAnimation = AnimationType::KABA;
    std::vector<bool> isViewed;
    bool isEntered = false;

    void ShowAnimation1();
    void ShowAnimation();

    // Engine hooks, public so that the registry sees which ones the type has.
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace qv::app
