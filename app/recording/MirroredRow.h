// A row of controls laid out for left-to-right reading that turns round for Arabic and Urdu:
// each child's horizontal place is mirrored about the row's centre while the UI language reads
// from the right, whenever the row is shown and when the language changes. The places written
// in the scene data are the left-to-right layout. Leans on the settings' language event and
// the language manager.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace qv::app {

class MirroredRow : public Component {
public:
    // Puts the children where the current UI language wants them.
    void Arrange();

    void onEnable() override;
    void onDisable() override;

protected:
    void onCreate() override;

private:
    std::vector<float> leftToRight_;
    Connection languageChanged_;
};

}  // namespace qv::app
