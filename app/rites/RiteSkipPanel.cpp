// RiteSkipPanel: watching, the one skip per showing, and the end of a rite's video.
#include "app/rites/RiteSkipPanel.h"

#include <utility>

#include "app/common/BindButton.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app::rites {

void RiteSkipPanel::bindSkip(const Ref<ui::Button>& button, const char* slot) {
    bindButton(this, button, slot, &RiteSkipPanel::SkipButtonClick);
}

void RiteSkipPanel::onEnable() {
    done_ = false;
    pending_ = false;
    told_ = false;
    // Nobody walks while a rite's video or animation plays, and the row's buttons stand at the
    // bottom corner where reading ends, which in Arabic and Urdu is the stick's: the stick goes,
    // as every rite step that shows a skip row already puts it away, and the step that hands
    // back to walking brings it back.
    stage("OnEnable").panel("ControlsPanel", false);
}

void RiteSkipPanel::onDisable() {
    // The routine of a pending skip ends with the panel.
    pending_ = false;
    whenHidden();
}

void RiteSkipPanel::whenHidden() {
    stage("OnDisable").stopVoice();
}

bool RiteSkipPanel::finished() {
    switch (watches_) {
        case Watches::Video:
            return stage("Update").videoFinished(told_);
        case Watches::Animation:
            return stage("Update").animationFinished(told_);
        case Watches::Nothing:
            return false;
    }
    return false;
}

void RiteSkipPanel::onUpdate() {
    if (done_ || pending_ || watches_ == Watches::Nothing || !finished()) return;
    if (delay_ <= 0) return skipOnce();
    pending_ = true;
    StartCoroutine(afterDelay(delay_, &RiteSkipPanel::skipOnce));
}

Routine RiteSkipPanel::afterDelay(float t, void (RiteSkipPanel::*then)()) {
    co_await WaitForSeconds{t};
    pending_ = false;
    if (sceneBeingLeft()) co_return;
    (this->*then)();
}

void RiteSkipPanel::SkipButtonClick() {
    skipOnce();
}

void RiteSkipPanel::skipOnce() {
    if (done_) return;
    done_ = true;
    Skip();
}

UmraSteps* RiteSkipPanel::steps(const std::string& undone) const {
    UmraSteps* steps = UmraSteps::instance.get();
    if (!steps) log::error(typeName() + ": no UmraSteps in the scene; " + undone);
    return steps;
}

void RiteSkipPanel::endRite(void (UmraSteps::*restart)(), void (UmraSteps::*handOver)()) {
    UmraSteps* s = steps("the rite does not hand over");
    endRite(s ? s->callback(restart) : RiteStage::Callback{}, handOver);
}

void RiteSkipPanel::endRite(RiteStage::Callback restart, void (UmraSteps::*handOver)()) {
    stage("Skip").endPanel(std::move(restart));
    if (UmraSteps* s = steps("the rite does not hand over")) (s->*handOver)();
}

}  // namespace qv::app::rites
