// The skip panel of the intention video (the SkipPanel2 slot): 1 second after the video has
// ended, or at once on its button, the end-of-video panel whose restart runs the intention rite
// again, and back to walking. Beside the skip button it offers the recorder, so that the user
// can say the intention himself: the button is not usable while the guide says the words, and
// becomes usable, with its hint, once the guide clip has ended. Leans on RiteSkipPanel and the
// guide voice.
#pragma once

#include "app/rites/RiteSkipPanel.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class SkipVedioPanel1 : public rites::RiteSkipPanel {
public:
    Ref<ui::Button> SkiipButton;
    Ref<ui::Button> recoredButton;
    Ref<GameObject> tutorialTextButton;

    SkipVedioPanel1() : RiteSkipPanel(Watches::Video, 1) {}

    void Addlistener();
    void Skip() override;
    // The instruction cleared, this panel hidden, the recorder shown.
    void OpenRecored();

    void onEnable() override;
    void onUpdate() override;

protected:
    void onStart() override;

private:
    void offerRecorder(bool offered);
    bool offered_ = false;
};

}  // namespace qv::app
