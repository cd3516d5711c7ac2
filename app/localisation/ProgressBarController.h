// The progress bar of a translation run: a filled image and its percentage.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv::app {

class ProgressBarController : public Component {
public:
    Ref<ui::Image> progressbar;
    Ref<ui::Text> progressValue;

    // value of totalvalue done: the fill and "60%" for three of five. Nothing of a total of 0.
    void ValueChange(int value, int totalvalue);
    void ProgressComplete();
};

}  // namespace qv::app
