// MM:SS formatting and date-time spans.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "app/common/TimeHelper.h"

using qv::app::TimeHelper;

TEST(TimeHelper, GetTimeFormatsMinutesAndSecondsWithAtLeastTwoDigits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {0.0f, "00:00"},
        {59.99f, "00:59"},
        {60.0f, "01:00"},
        {75.9f, "01:15"},
        {3600.0f, "60:00"},
        {6000.0f, "100:00"},
        {0.5f, "00:00"},
        // No clock shows a negative or undefined length: these read as nothing elapsed.
        {-5.0f, "00:00"},
        {nan, "00:00"},
        {inf, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeHelper::GetTime(c.seconds), c.shown) << c.seconds;
}

TEST(TimeHelper, DurationTimeIsWholeSecondsWhicheverIsLater) {
    using namespace std::chrono;
    const TimeHelper::DateTime start = system_clock::now();
    const struct {
        milliseconds span;
        int expected;
    } cases[] = {{milliseconds(75'000), 75}, {milliseconds(75'900), 75}, {milliseconds(999), 0}, {milliseconds(0), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(TimeHelper::DurationTime(start, start + c.span), c.expected) << c.span.count();
        EXPECT_EQ(TimeHelper::DurationTime(start + c.span, start), c.expected) << c.span.count();
    }
    // Beyond an int's range the span is clamped, never wrapped to a negative number.
    const auto century = hours(24 * 365 * 100);
    EXPECT_EQ(TimeHelper::DurationTime(start, start + century), std::numeric_limits<int>::max());
}
