// The list of the user's own recordings in the main scene: one element per catalogue number that
// is not deleted, made from the element template on the panel's first frame, and the empty text
// when there is none. The back button, and the back key while the profile shows, close it.
// Published in `instance` on creation; leans on the catalogue and the sound panels' registry.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace qv::app {

class UserVoicePanel : public Component {
public:
    static inline Ref<UserVoicePanel> instance;

    Ref<ui::Button> backButton;
    Ref<GameObject> elementTemplate;
    Ref<GameObject> content;
    Ref<GameObject> emptyText;
    bool isEmpty = true;

    // Shows the empty text when no recording is listed.
    void InitUI();
    void FillElemnts();
    void ActiveFillElement();
    void Addlistener();
    void BackButtonClick();

    void onEnable() override { InitUI(); }
    void onUpdate() override;

protected:
    void onCreate() override { instance = Ref<UserVoicePanel>(this); }
    void onStart() override;
};

}  // namespace qv::app
