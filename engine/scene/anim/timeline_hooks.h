// The named hooks that timeline cues call: the app binds a function to a name ("GuideVoice")
// and every cue that names it calls that function with the cue's number and text when a
// timeline passes the cue's time. One name may have several functions; a cue whose hook nothing
// has bound is reported by its player.
#pragma once

#include <functional>
#include <string>

#include "engine/core/signal.h"

namespace qv {

class TimelinePlayer;

struct CueEvent {
    std::string hook;
    int number = 0;
    std::string text;
    double time = 0;  // the cue's time on its timeline
    const TimelinePlayer* player = nullptr;
};

class TimelineHooks {
public:
    using Hook = std::function<void(const CueEvent&)>;
    static Connection bind(const std::string& hook, Hook fn);
    static void unbind(const std::string& hook, Connection connection);
    // Calls every function bound to the event's hook; false when there is none.
    static bool call(const CueEvent& event);
};

}  // namespace qv
