// The skip panel of the Black Stone, Rukn Yamani and Maqam Ibrahim animations (the
// HajerAswadSkip slot): when the animation has ended, or on its button, back to walking the
// Tawaf (TwafPlayer). Hiding it stops the guide voice. Leans on RiteSkipPanel.
#pragma once

#include "app/rites/RiteSkipPanel.h"

namespace qv::app {

class HajerAswedSkipVedio : public rites::RiteSkipPanel {
public:
    Ref<ui::Button> SkipButton;

    HajerAswedSkipVedio() : RiteSkipPanel(Watches::Animation, 0) {}

    void Addlistener() { bindSkip(SkipButton, "SkipButton"); }
    void Skip() override;

protected:
    void onStart() override { Addlistener(); }
    void whenHidden() override;
};

}  // namespace qv::app
