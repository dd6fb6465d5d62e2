// Which levels carry a star and where: every interval from the unlock level, never the retry of the
// level last lost, and always the same column for the same level.
#include <gtest/gtest.h>

#include "store/chests/StarPlacement.h"

namespace {

TEST(StarPlacement, LevelsFromTheUnlockEveryIntervalCarryAStar) {
    struct Case {
        int level, unlock, interval, lastLost;
        bool star;
    } cases[] = {
        {4, 4, 3, -1, true},  {7, 4, 3, -1, true},  {10, 4, 3, -1, true}, {3, 4, 3, -1, false},
        {5, 4, 3, -1, false}, {6, 4, 3, -1, false}, {7, 4, 3, 7, false},   {10, 4, 3, 7, true},
        // An interval of 0: only the unlock level; of -1: every level from it.
        {4, 4, 0, -1, true},  {5, 4, 0, -1, false}, {5, 4, -1, -1, true},  {2, 4, -1, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::LevelCarriesStar(c.level, c.unlock, c.interval, c.lastLost), c.star)
            << "level " << c.level << " unlock " << c.unlock << " interval " << c.interval << " lost " << c.lastLost;
}

TEST(StarPlacement, TheColumnIsTheSameForTheSameLevelAndInsideTheRow) {
    for (int level = 0; level < 40; ++level) {
        const auto column = store::StarColumn(level, 5);
        ASSERT_TRUE(column.has_value());
        EXPECT_GE(*column, 0);
        EXPECT_LT(*column, 5);
        EXPECT_EQ(store::StarColumn(level, 5), column);
    }
    EXPECT_FALSE(store::StarColumn(4, 0).has_value()) << "no row, no star";
    // The level screen's e2e run relies on level index 4 putting its star on the last of five columns.
    EXPECT_EQ(store::StarColumn(4, 5), 4);
}

} // namespace
