// LebasFemaleSkip: from the clothing rite back to the map.
#include "app/rites/LebasFemaleSkip.h"

namespace qv::app {

void LebasFemaleSkip::Skip() {
    rites::RiteStage s = stage("Skip");
    s.femaleIdle(false);
    s.camera("FpsCamera", true);
    s.currentMap(true);
    gameObject()->SetActive(false);
}

}  // namespace qv::app
