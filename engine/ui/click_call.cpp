// ClickCall: finding the named operation on the target and calling it on a click.
#include "engine/ui/click_call.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_log.h"

namespace qv::ui {

// Resolves a component and its operation by name through the registered types, and calls it when
// the button on the same object is clicked. Both paths go through find(): onStart() uses it only
// to report a bad name early and attaches the listener regardless, while Invoke() repeats the
// lookup and keeps no result between calls.
ClickCall::Found ClickCall::find(std::string& why) const {
    // A target that was set and has since gone is an error; only one never set falls back to this
    // object.
    if (!target.unset() && !target) {
        why = "its target object is gone";
        return {};
    }
    GameObject* object = target ? target.get() : gameObject();
    for (const auto& c : object->components()) {
        const TypeInfo* type = c->typeInfo();
        if (!type || (!component.empty() && !type->isA(component))) continue;
        for (const TypeInfo* t = type; t; t = t->base())
            for (const MethodInfo& m : t->methods)
                if (m.name == method && m.params.empty()) return {c.get(), t, &m};
        if (!component.empty()) {
            why = type->name + " on " + object->path() + " has no operation '" + method + "' without arguments";
            return {};
        }
    }
    why = component.empty()
              ? "no component on " + object->path() + " has an operation '" + method + "' without arguments"
              : "there is no " + component + " on " + object->path();
    return {};
}

bool ClickCall::Invoke() {
    std::string why;
    const Found found = find(why);
    if (!found.op) {
        reportBadData(*this, "ClickCall", why);
        return false;
    }
    // The self pointer comes from the type that declares the operation, which may be a base of the
    // component's own type.
    found.op->call(found.type->selfMut(found.owner), {});
    return true;
}

void ClickCall::onStart() {
    std::string why;
    if (!find(why).op) reportBadData(*this, "ClickCall", why);
    Button* button = GetComponent<Button>();
    if (!button) {
        reportBadData(*this, "ClickCall", "needs a Button on the same object");
        return;
    }
    Ref<ClickCall> self(this);
    button->onClick.AddListener([self] {
        if (ClickCall* c = self.get()) c->Invoke();
    });
}

}  // namespace qv::ui
