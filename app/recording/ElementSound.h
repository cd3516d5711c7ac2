// One element of the user's recordings list: its caption, play, which puts the progress panel in
// the element's place, and delete, which asks first and then marks the recording deleted in the
// catalogue (its file stays) and takes the element out of the list for good. Leans on the
// recordings player, the sound panels' registry, the catalogue and the confirmation dialog.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace qv::app {

class ElementSound : public Component {
public:
    int index = 0;
    Ref<ui::Text> text;
    Ref<ui::Button> button;
    Ref<ui::Button> deletebutton;

    void PlaySound();
    void DeleteButtonClick();
    void Delete();
    void NoButton() {}

protected:
    void onStart() override;
};

}  // namespace qv::app
