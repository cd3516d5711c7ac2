// Time as the user reads it: a number of seconds as MM:SS (recording lengths, playback
// progress) and the whole seconds between two date-times. A static helper; leans on nothing.
#pragma once

#include <chrono>
#include <string>

namespace qv::app {

struct TimeHelper {
    using DateTime = std::chrono::system_clock::time_point;

    // The separator between minutes and seconds.
    static inline const std::string points = ":";

    // Minutes and seconds, each at least two digits: 75.9 -> "01:15", 6000 -> "100:00".
    static std::string GetTime(float Sconds);
    // Whole seconds between the two, fraction dropped, whichever is later.
    static int DurationTime(DateTime startTime, DateTime endTime);
};

}  // namespace qv::app
