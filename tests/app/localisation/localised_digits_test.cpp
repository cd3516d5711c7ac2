// Numbers in the digits of each UI language, whatever the text around them, and in the current
// UI language when none is named.
#include <gtest/gtest.h>

#include "app/localisation/LocalisedDigits.h"
#include "tests/app/localisation/localisation_test_world.h"

namespace qv::apptest {
namespace {

class LocalisedDigitsTest : public LocalisationTest {};

TEST_F(LocalisedDigitsTest, EachLanguageWritesItsOwnDigits) {
    const struct {
        Languages language;
        const char* lap;
        const char* time;
    } cases[] = {
        {Languages::Arabic, "٣ / ٧", "٠١:١٥"},
        {Languages::Urdu, "۳ / ۷", "۰۱:۱۵"},
        {Languages::English, "3 / 7", "01:15"},
        {Languages::Indonesian, "3 / 7", "01:15"},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.language);
        EXPECT_EQ(app::localisedDigits("3 / 7", c.language), c.lap) << n;
        EXPECT_EQ(app::localisedDigits("01:15", c.language), c.time) << n;
        setLanguage(c.language);
        EXPECT_EQ(app::localisedDigits("3 / 7"), c.lap) << n << ", the current language";
    }
    // Only the digits change: words, signs and digits already written in a script stay.
    EXPECT_EQ(app::localisedDigits("Lap 10 of ٧", Languages::Urdu), "Lap ۱۰ of ٧");
    EXPECT_EQ(app::localisedDigits("", Languages::Arabic), "");
}

}  // namespace
}  // namespace qv::apptest
