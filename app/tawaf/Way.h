// A numbered marker on the walking route: a trigger volume tagged "Way". The marker-order check
// of the pilgrim reads its index; the numbers rise by one along the way the Tawaf is walked.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class Way : public Component {
public:
    int index = 0;
};

}  // namespace qv::app
