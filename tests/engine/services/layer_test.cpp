#include <gtest/gtest.h>
// Keeps this layer's test binary buildable while its folders are filled in.
TEST(Layer, Builds) { SUCCEED(); }
