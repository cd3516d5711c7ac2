// The result of a quiz: the score, a success or failure text and up to three stars. It stores
// the stars of the level (replacing the last result, also by a lower one), unlocks the next rite
// on any score above 0, and has the rite map refresh its stars and locks. Its buttons take the
// same quiz again, go home to the main scene or back to the map. Leans on the preference store,
// the language manager, the pilgrim manager and the panel registry.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv::app {

class FinishQuiz : public Component {
public:
    Ref<ui::Button> restartQuizButton;
    Ref<ui::Button> homeButton;
    Ref<ui::Button> mapButton;
    Ref<ui::Text> statusText;
    Ref<ui::Text> pointText;
    std::vector<Ref<ui::Image>> stars;  // at least 3, in order
    int indexLevel = 0;

    // 0 stars for a score of 0 or less, 1 up to 10, 2 up to 20, 3 above.
    static int StarsFor(int points);
    // The key that passing quiz level `level` sets to 1; empty for the last level.
    static std::string UnlockKeyOf(int level);

    void SetPointText(int points, int indexLevel);
    void FillStatus(int points);
    void ActiveStars(int index);
    void UnlockNextLevel();
    void Addlistener();
    void RestartQuizButtonClick();
    void HomeButtonClick();
    void OpenMap();

protected:
    void onStart() override { Addlistener(); }
};

}  // namespace qv::app
