// The main scene's own start and back key. On the first frame it counts the arrival in the
// launch counter "GL" and, on the very first arrival ever, opens the language choice over the
// main menu, which leads on to the character choice. The back key on the bare main menu asks
// whether to leave the app. Leans on SaveManager and UIMainMenueReferene.
//
// Like SelectPanels, the back key acts on the screen as the user saw it: whether the menu stood
// bare is noted at the end of each frame, so a press that closes the last open panel does not
// also bring up the exit box, whichever listener of the key is called first.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class MainSceneManager : public Component {
public:
    void OpenLanguagePanel();

    // Frame hooks are public: the world lists a class by the hooks it overrides.
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    bool bareMenu_ = false;  // at the end of the last frame
};

}  // namespace qv::app
