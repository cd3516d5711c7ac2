// Marks its object to outlive scene loads, with no check for an earlier copy: for a scene that
// is loaded only once.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class bg : public Component {
public:
    // Engine hooks, public so that the registry sees which ones the type has.
    void onCreate() override;
};

}  // namespace qv::app
