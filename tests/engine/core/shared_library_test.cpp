// Libraries opened on first use: a missing library or function is one message naming it, the
// same for every later caller; a present one gives working functions.
#include "engine/core/shared_library.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct MathFunctions {
    double (*cos)(double) = nullptr;
};

struct Case {
    const char* soname;
    const char* function;
    const char* error;  // empty: opens
};
constexpr Case kCases[] = {
    {"libm.so.6", "cos", ""},
    {"libqv-no-such-library.so.1", "cos", "libqv-no-such-library.so.1 cannot be loaded"},
    {"libm.so.6", "qv_no_such_function", "libm.so.6 has no qv_no_such_function"},
};

// Each case a Load of its own, since each library is loaded once for the process.
template <int N>
std::string loadCase(MathFunctions& f) {
    const Case& c = kCases[N];
    std::string error;
    void* handle = openSharedLibrary(c.soname, error);
    if (!handle) return error;
    f.cos = reinterpret_cast<double (*)(double)>(sharedLibrarySymbol(handle, c.soname, c.function, error));
    return f.cos ? std::string() : error;
}

template <int N>
void expectCase() {
    const Case& c = kCases[N];
    for (int call = 0; call < 2; ++call) {
        std::string error;
        const MathFunctions* f = OnDemandLibrary<MathFunctions, loadCase<N>>::open(error);
        if (*c.error == 0) {
            ASSERT_NE(f, nullptr) << error;
            EXPECT_DOUBLE_EQ(f->cos(0.0), 1.0);
        } else {
            EXPECT_EQ(f, nullptr);
            EXPECT_NE(error.find(c.error), std::string::npos) << "call " << call << ": " << error;
        }
    }
}

TEST(SharedLibrary, OpensOnceAndNamesWhatIsMissing) {
    expectCase<0>();
    expectCase<1>();
    expectCase<2>();
}

}  // namespace
}  // namespace qv
