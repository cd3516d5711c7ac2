// bg: the object that outlives scene loads.
#include "app/cameras/bg.h"

#include "engine/scene/world.h"

namespace qv::app {

void bg::onCreate() {
    World::current().DontDestroyOnLoad(gameObject());
}

}  // namespace qv::app
