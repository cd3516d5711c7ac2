// On the walking pilgrim: the volumes at the Kaaba area ("EnterKabba", "ExitKabba") offer to
// move him in or out after a confirmation. Only free play moves him; in the guided Umrah the
// confirmation shows but Yes moves nothing. Any volume entered while the dialog is open replaces
// the one remembered, so a later Yes then moves nothing.
#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/physics/collider.h"

namespace qv::app {

class EnterCharacterTrigger : public Component {
public:
    Ref<Collider> other;  // the volume entered last

    void YesConfirmation();
    void NoConfirmation() {}
    Routine ActiveFadeInPanel();

    // Engine hooks, public so that the registry sees which ones the type has.
    void onTriggerEnter(Collider& volume) override;

private:
    void placeAt(const Ref<GameObject>& point);
};

}  // namespace qv::app
