// What the skip panels of the rites share. While a rite's video or scripted animation runs, a
// skip panel sits on screen, watches what it covers and hands over to the next step of the rite
// when that has finished or when the user presses its skip button. The watching happens each
// frame while the panel is shown; when the end is seen the panel skips at once or after its
// delay, in a routine on the panel. A showing skips once: a press during the wait skips at once
// and the delay then does nothing, and a pending delay ends when the panel is hidden or the
// user leaves the scene. While one shows, the on-screen stick is put away. Each panel says what
// it watches, its delay and what its Skip does.
// Leans on RiteStage and UmraSteps.
#pragma once

#include <string>

#include "app/rites/RiteStage.h"
#include "app/rites/UmraSteps.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app::rites {

class RiteSkipPanel : public Component {
public:
    enum class Watches { Video, Animation, Nothing };

    // The panel's own hand-over.
    virtual void Skip() = 0;
    // The skip button: Skip, once a showing.
    void SkipButtonClick();
    // A delayed skip is waiting.
    bool skipPending() const { return pending_; }

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

protected:
    // `delay` in seconds after the end is seen; 0 skips in that frame.
    RiteSkipPanel(Watches watches, float delay) : watches_(watches), delay_(delay) {}

    // Binds the skip button; called on the first frame.
    void bindSkip(const Ref<ui::Button>& button, const char* slot);
    // Whether what the panel covers has finished, asked each frame while it shows.
    bool finished();
    // Steps (a) to (c) of a rite video's end: the end-of-video panel with `restart`, then
    // `handOver` of UmraSteps.
    void endRite(void (UmraSteps::*restart)(), void (UmraSteps::*handOver)());
    void endRite(RiteStage::Callback restart, void (UmraSteps::*handOver)());
    // What the panel does when it is hidden: the guide voice stops.
    virtual void whenHidden();
    RiteStage stage(const char* operation) const { return RiteStage(typeName() + "." + operation); }
    // UmraSteps, or null after an error line saying what is left undone.
    UmraSteps* steps(const std::string& undone) const;

    // Waits `t` seconds, then `then` unless the showing has skipped or the scene is being left.
    Routine afterDelay(float t, void (RiteSkipPanel::*then)());

private:
    void skipOnce();

    Watches watches_;
    float delay_;
    bool done_ = false;     // this showing has skipped
    bool pending_ = false;  // a delayed skip waits
    bool told_ = false;     // a missing player has been said, this showing
};

}  // namespace qv::app::rites
