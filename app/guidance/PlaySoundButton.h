// The play button of a row of the guide clip list: it plays the row's clip (its voice index) on
// the guide voice player and puts the progress panel in the row's place. The row is this
// button's parent; the rows and the progress panel are siblings in the list. Leans on the guide
// voice player and the sound panels' registry.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace qv::app {

class PlaySoundButton : public Component {
public:
    int Index = 0;
    Ref<ui::Text> name;
    Ref<ui::Button> button;

    void ButtonClick();

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace qv::app
