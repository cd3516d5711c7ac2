// ShowPanel: one click handler, attached once, that calls whatever callback is current.
#include "app/common/ShowPanel.h"

#include <utility>

#include "engine/core/log.h"

namespace qv::app {

void ShowPanel::onCreate() {
    publishSceneLocal(instnce, this);
    if (!showButton) {
        log::error("ShowPanel on " + gameObject()->path() + ": the slot showButton is empty");
        return;
    }
    Ref<ShowPanel> self(this);
    showButton->onClick.AddListener([self] {
        if (self && self->showClick) self->showClick();
    });
}

void ShowPanel::ActiveButton(bool value, ShowButton showClick) {
    this->showClick = std::move(showClick);
    // An empty slot was said when the panel was made; a button that has gone while the scene
    // unloads (a volume reporting its leave as it goes) needs no hiding.
    if (!showButton && !value) return;
    if (!showButton) {
        log::error("ShowPanel on " + gameObject()->path() + ": the slot showButton is empty");
        return;
    }
    showButton->gameObject()->SetActive(value);
}

}  // namespace qv::app
