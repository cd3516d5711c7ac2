// The garment panel: its next and previous buttons walk the steps of putting on the rida'
// (0, 1, 2; next stops at 2, previous at 0, and a press always restarts the step's sweep), and
// two buttons play the Ihram clothing and the Idtiba' videos with their guide voice and
// instruction text. `index` is -1 until the first step and lives as long as the scene.
// Leans on AnimationBlendShapeManager, VediosManager, the guide voice and the instruction text.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app {

class BlendAnimPanel : public Component {
public:
    // Editor data.
    Ref<ui::Button> EhramButton;
    Ref<ui::Button> Etba3Button;
    Ref<ui::Button> nextButton;
    Ref<ui::Button> previoisButton;
    int index = -1;

    void NextRedda();
    void PrevtRedda();
    // The sweep of step `index`: 0 shape 2 of the rida' down from 100, 1 and 2 its shape 0.
    void SetReddaValue();
    // Video, guide voice and instruction 2 (the Ihram clothing) / 3 (Idtiba').
    void EhramButtonClick();
    void Etba3ButtonClick();

    void onCreate() override;
    void onDisable() override;

private:
    void playRite(int number);
};

}  // namespace qv::app
