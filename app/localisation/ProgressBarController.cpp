// ProgressBarController: the fill and the percentage text, logged too so that a run without a
// screen shows how far it came.
#include "app/localisation/ProgressBarController.h"

#include "engine/core/log.h"
#include "engine/core/reflect/value.h"

namespace qv::app {
namespace {

void show(const Ref<ui::Image>& bar, const Ref<ui::Text>& label, float share, const std::string& text) {
    if (bar) bar->setFillAmount(share);
    if (label) label->setText(text);
    log::info("Translation progress: " + text);
}

}  // namespace

void ProgressBarController::ValueChange(int value, int totalvalue) {
    // An empty list would divide by zero: there is no progress to show.
    if (totalvalue <= 0) return;
    const double share = static_cast<double>(value) / totalvalue;
    show(progressbar, progressValue, static_cast<float>(share), Value::number(share * 100.0).toString() + "%");
}

void ProgressBarController::ProgressComplete() {
    show(progressbar, progressValue, 1.0f, "100%");
}

}  // namespace qv::app
