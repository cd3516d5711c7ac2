// How UI components report bad data: one error line naming the component's type and the path
// of its object, so that a broken scene value can be found in the editor data; the operation
// that met it then stops. Leans on the log.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::ui {

inline void reportBadData(const Component& component, std::string_view type, std::string_view what) {
    std::string line(type);
    line += " on ";
    line += component.gameObject() ? component.gameObject()->path() : std::string("(no object)");
    line += ": ";
    line += what;
    log::error(line);
}

// The component of class C on the same object as `component`. When there is none, reports
// "needs a <needed> on the same object" the first time only (`reported` remembers it), so
// that a component asking every time does not flood the log.
template <class C>
C* besideOrReport(const Component& component, std::string_view type, std::string_view needed, bool& reported) {
    C* found = component.GetComponent<C>();
    if (!found && !reported) {
        reported = true;
        reportBadData(component, type, "needs a " + std::string(needed) + " on the same object");
    }
    return found;
}

// True for a finite number; otherwise reports "<what> is not a finite number" and gives false,
// so that the caller stops.
inline bool checkFinite(const Component& component, std::string_view type, std::string_view what, float value) {
    if (std::isfinite(value)) return true;
    reportBadData(component, type, std::string(what) + " is not a finite number");
    return false;
}

}  // namespace qv::ui
