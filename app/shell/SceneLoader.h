// Plain synchronous scene loads by build number, for buttons wired in the scene data; no
// component of the app calls them. Each replaces the current scene at once (inside a frame, at
// that frame's activation point). Leans on the scene manager.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class SceneLoader : public Component {
public:
    void LoadScene0();
    void LoadScene1();
    void LoadScene2();
    void LoadScene3();
    void LoadScene4();
};

}  // namespace qv::app
