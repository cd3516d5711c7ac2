// The character choice of the main scene: the male (0) or female (1) pilgrim, shown as preview
// figures. On the first launch it leads on to the main menu with its next button and saves the
// choice at once; later it closes with its close button (or the back key), and a change of
// character asks first, since the Umrah progress starts over for the new character. Leans on
// the character manager, the save manager, the reset question and the main scene's registry.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace qv::app {

class SelectCharacterPanel : public Component {
public:
    Ref<ui::Button> nextutton;
    Ref<ui::Button> previousButton;
    Ref<ui::Button> nextpanelButton;
    Ref<ui::Button> closepanelButton;
    Ref<ui::Button> maleButton;
    Ref<ui::Button> femaleButton;
    std::vector<Ref<GameObject>> characters;  // 0 male, 1 female

    // For one opening: the character shown, and whether the user picked the other one.
    int index = 0;
    bool reset = false;

    void NextpanelButtonClick();
    void CloseButtonClick();
    void SelectMaleButtonClcik();
    void SelectFemaleButtonClcik();
    void NextuttonClick();
    void PreviousButtonClick();
    // The character change confirmed, and declined.
    void YesButton();
    void NoButton();

    void onEnable() override;
    void onUpdate() override;

protected:
    void onStart() override;

private:
    void showFigure(int figure, bool shown);
    void pick(int figure);
    void step(int by);
    // The button of the figure shown carries the mark of the choice.
    void markChosen();
    void backToProfile();
    // Makes `index` the character and saves it; false, with an error line, when it cannot.
    bool keepChoice();
};

}  // namespace qv::app
