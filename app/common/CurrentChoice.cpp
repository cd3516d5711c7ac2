// markCurrentChoice: the mark is a child of the choice's button, found by name.
#include "app/common/CurrentChoice.h"

#include "engine/scene/game_object.h"

namespace qv::app {

void markCurrentChoice(std::span<const Ref<ui::Button>> choices, int current) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const ui::Button* button = choices[i].get();
        if (!button) continue;
        for (const auto& child : button->gameObject()->children())
            if (child->name == kCurrentMarkName) child->SetActive(static_cast<int>(i) == current);
    }
}

}  // namespace qv::app
