/*
 * Checks that a log capture keeps lines in order and unaltered, tells errors from plain lines, and
 * is empty once cleared.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesWrittenAsGiven) {
    qv::log::setEchoToStderr(false);
    qv::log::Capture cap;
    qv::log::info("<color=green> The Object  X Not Created as Singleton </color>");
    qv::log::error("[Singelton]Destroying: A New InstanceID :2 Old :1");
    auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "<color=green> The Object  X Not Created as Singleton </color>");
    EXPECT_EQ(lines[0].level, qv::log::Level::Plain);
    EXPECT_TRUE(cap.containsError("Old :1"));
    // This text was logged, but through info, so it is no error.
    EXPECT_FALSE(cap.containsError("Not Created"));
    cap.clear();
    EXPECT_TRUE(cap.lines().empty());
}
