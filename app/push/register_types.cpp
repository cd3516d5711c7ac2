// Registers the push subsystem's two components.
#include "app/register_types.h"

#include "app/common/PublishedInstance.h"
#include "app/push/MessageNotfication.h"
#include "engine/scene/component_registry.h"

namespace qv::app::push {

void registerTypes() {
    // OnTokenReceived is the one method registered by name; OnMessageReceived is reached through
    // the signal connected in onStart.
    registerType<MessageNotfication>("MessageNotfication")
        .method("OnTokenReceived", &MessageNotfication::OnTokenReceived);
    publishManager("MessageNotfication", &MessageNotfication::instance);
    // Has no members to list; registering it makes its name known.
    registerType<ConfirmGoogleService>("ConfirmGoogleService");
}

}  // namespace qv::app::push
