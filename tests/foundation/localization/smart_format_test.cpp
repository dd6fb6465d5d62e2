/*
 * Checks SmartFormat, which fills a pattern from numbered arguments and named variables, picks
 * between two texts by a value, and pads numbers.
 */
#include <gtest/gtest.h>

#include "foundation/localization/SmartFormat.h"

using namespace foundation;

namespace {
struct Case {
    const char* pattern;
    const char* expected;
};
} // namespace

TEST(SmartFormat, FillsArgumentsVariablesAndChoices) {
    const FormatArguments args{5, std::string("gems"), 3.5};
    const FormatVariables vars{{"colorBlind", true}, {"name", std::string("Ana")}, {"empty", std::string()}};
    // An empty string counts as false, so {empty:some|none} gives "none". A chosen branch is
    // formatted in turn, which fills {name} inside it. Zeros after the colon set a minimum width:
    // 5 becomes "05" with two and "005" with three.
    const Case cases[] = {
        {"Unlocks at level {0}", "Unlocks at level 5"},
        {"{0} {1}, {2}", "5 gems, 3.5"},
        {"Hi {name}!", "Hi Ana!"},
        {"{colorBlind:Orange|Green} means right", "Orange means right"},
        {"{empty:some|none}", "none"},
        {"{colorBlind:{name} sees orange|green}", "Ana sees orange"},
        {"{0:00}h", "05h"},
        {"{0:000}", "005"},
        {"no placeholders", "no placeholders"},
        // What names nothing stays as written, so a missing value shows instead of vanishing.
        {"{3} and {missing}", "{3} and {missing}"},
        {"open { brace", "open { brace"},
        {"Août {0}", "Août 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SmartFormat(c.pattern, args, vars), c.expected) << c.pattern;
}

TEST(SmartFormat, FalseFlagTakesTheSecondChoice) {
    EXPECT_EQ(SmartFormat("{colorBlind:Orange|Green}", {}, {{"colorBlind", false}}), "Green");
    // The number 0 counts as false in a choice, while a plain {0} prints a bool as a word.
    EXPECT_EQ(SmartFormat("{0:yes|no}", {0}, {}), "no");
    EXPECT_EQ(SmartFormat("{0}", {true}, {}), "true");
}
