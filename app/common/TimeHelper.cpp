// TimeHelper: MM:SS formatting and date-time spans.
#include "app/common/TimeHelper.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace qv::app {
namespace {

// The "00" pattern: at least two digits, more when needed.
std::string twoDigits(double wholeNumber) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02.0f", wholeNumber);
    return buf;
}

}  // namespace

std::string TimeHelper::GetTime(float Sconds) {
    // A negative or non-finite length is no length a clock can show; it reads as nothing elapsed
    // rather than as "-01:-05" or "nan:nan".
    const double s = std::isfinite(Sconds) && Sconds > 0 ? static_cast<double>(Sconds) : 0.0;
    const double minutes = std::floor(s / 60.0);
    const double seconds = std::floor(std::fmod(s, 60.0));
    return twoDigits(minutes) + points + twoDigits(seconds);
}

int TimeHelper::DurationTime(DateTime startTime, DateTime endTime) {
    const auto span = endTime > startTime ? endTime - startTime : startTime - endTime;
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    // Spans beyond an int's range (about 68 years) are clamped rather than wrapped negative.
    return whole > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(whole);
}

}  // namespace qv::app
