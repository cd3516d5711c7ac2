#include <gtest/gtest.h>
// Holds the app test binary together until the subsystems bring tests of their own.
TEST(App, Builds) { SUCCEED(); }
