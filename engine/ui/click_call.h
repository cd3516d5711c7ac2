// A button's click wired in scene data: the button on this object calls an operation without
// arguments of a component, named by the component's registered type and the operation's
// name, as scene editors wire buttons to public handlers that no code attaches. The operation
// is looked up at each click, so a target that is made or replaced later is still reached; a
// name that reaches nothing is one error line on the first frame and one per click. Leans on
// the button and the type registry.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv {
struct MethodInfo;
struct TypeInfo;
}  // namespace qv

namespace qv::ui {

class ClickCall : public Component {
public:
    // The object that carries the component; empty: this object.
    Ref<GameObject> target;
    // The component's registered type (a base type name also matches); empty: the first
    // component of the target that has the operation.
    std::string component;
    std::string method;

    // Calls the operation now; false, after an error line, when it cannot be found.
    bool Invoke();

protected:
    void onStart() override;

private:
    struct Found {
        Component* owner = nullptr;
        const TypeInfo* type = nullptr;  // the registered type that declares the operation
        const MethodInfo* op = nullptr;
    };
    // The component and its operation, or an empty Found with `why`.
    Found find(std::string& why) const;
};

}  // namespace qv::ui
