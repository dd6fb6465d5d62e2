#include <gtest/gtest.h>

#include "level/words/HardLevelRule.h"

namespace {
using level::HardLevelRuleInput;

TEST(HardLevelRuleTest, WhenLevelsAreHard) {
    const foundation::HardLevelSettings defaults;
    const struct {
        HardLevelRuleInput input; // level, hard index, win streak, current assisted, first non-assisted
        bool hard;
    } cases[] = {
        {{10, 0, 0, false, 3}, true},   // the first hard level comes whatever the streak
        {{9, 0, 5, false, 3}, false},   // below the unlock level never
        {{10, 0, 0, false, 12}, false}, // the first non-assisted position comes later
        {{12, 0, 0, false, 12}, true},
        {{11, 10, 9, false, 3}, false}, // too soon after the last hard level
        {{12, 10, 9, false, 3}, false},
        {{13, 10, 2, false, 3}, false}, // streak too short
        {{13, 10, 3, false, 3}, true},
        {{13, 10, 3, true, 3}, false}, // an assisted level is not hard after the first
        {{20, 10, 3, false, 3}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(level::IsHardLevelByRule(c.input, defaults), c.hard)
            << c.input.levelNumber << " after " << c.input.hardLevelIndex;

    foundation::HardLevelSettings wide;
    wide.hardLevelInterval = 2147483647;
    EXPECT_FALSE(level::IsHardLevelByRule({2000, 1000, 99, false, 0}, wide));
}

TEST(HardLevelRuleTest, FirstNonAssistedPosition) {
    level::LevelBase assisted(level::LevelType::Default, 0, 5, true, 0, 6);
    level::LevelBase percent(level::LevelType::Default, 1, 5, false, 20, 6);
    level::LevelBase plain(level::LevelType::Default, 2, 5, false, 0, 6);
    EXPECT_TRUE(level::IsAssistedLevel(percent));
    EXPECT_EQ(level::FirstNonAssistedPosition({&assisted, &percent, &plain, &assisted}), 2);
    EXPECT_EQ(level::FirstNonAssistedPosition({&assisted, &percent}), 2);
    EXPECT_EQ(level::FirstNonAssistedPosition({}), 0);
}

} // namespace
