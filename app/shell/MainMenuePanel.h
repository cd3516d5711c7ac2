// The main menu: Umrah and free play open the gameplay scene in that mode; settings, profile
// and language open their panels. The buttons are bound on the first frame. Leans on
// GameSceneManager, PlayTypeManager and UIMainMenueReferene.
#pragma once

#include "app/common/UIMainMenueReferene.h"
#include "app/shell/PlayTypeManager.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app {

class MainMenuePanel : public Component {
public:
    Ref<ui::Button> freePlayButton;
    Ref<ui::Button> ummraButton;
    Ref<ui::Button> settingButton;
    Ref<ui::Button> profileButton;
    Ref<ui::Button> languageButton;

    void AddListener();
    void UmmraButtonClick();
    void FreePlayButtonClick();
    void settingButtonClick();
    void profileButtonClick();
    void LnguageButtonClick();

protected:
    void onStart() override;

private:
    // Opens "Makka" and, when the load was taken on, sets the mode of that visit.
    void play(PlayType playType);
    void open(Ref<GameObject> UIMainMenueReferene::*slot, const char* name);
};

}  // namespace qv::app
