// TimelineHooks: one signal per hook name, for the whole run, main thread only.
#include "engine/scene/anim/timeline_hooks.h"

#include <map>

namespace qv {
namespace {

std::map<std::string, Signal<const CueEvent&>>& hooks() {
    static std::map<std::string, Signal<const CueEvent&>> h;
    return h;
}

}  // namespace

Connection TimelineHooks::bind(const std::string& hook, Hook fn) {
    return hooks()[hook].connect(std::move(fn));
}

void TimelineHooks::unbind(const std::string& hook, Connection connection) {
    if (auto it = hooks().find(hook); it != hooks().end()) it->second.disconnect(connection);
}

bool TimelineHooks::call(const CueEvent& event) {
    auto it = hooks().find(event.hook);
    if (it == hooks().end() || it->second.size() == 0) return false;
    it->second.emit(event);
    return true;
}

}  // namespace qv
