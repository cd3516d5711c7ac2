// The app's registration: each subsystem registers its own types in its register_types.cpp.
#include "app/register_types.h"

namespace qv::app {

void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    localisation::registerTypes();
    state::registerTypes();
    guidance::registerTypes();
    rites::registerTypes();
    push::registerTypes();
    quiz::registerTypes();
    recording::registerTypes();
    shell::registerTypes();
    tawaf::registerTypes();
    cameras::registerTypes();
}

}  // namespace qv::app
