// The single on-screen action button of the gameplay scene (the "play the animation here"
// button of the animation triggers): others show or hide it and point it at what a click
// should do. A click does not hide it. Leans on the UI button.
#pragma once

#include <functional>

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace qv::app {

class ShowPanel : public Component {
public:
    using ShowButton = std::function<void()>;

    static inline Ref<ShowPanel> instnce;

    Ref<ui::Button> showButton;
    ShowButton showClick;

    // Stores the callback even when hiding, then shows or hides the button's object.
    void ActiveButton(bool value, ShowButton showClick);

protected:
    void onCreate() override;
};

}  // namespace qv::app
