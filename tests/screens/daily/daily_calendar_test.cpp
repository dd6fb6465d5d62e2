/*
 * Checks the date and progress rules behind the daily page as plain functions, without a scene. A
 * month's wins are a bit mask in which bit 0 is the 1st; the grid tests turn it into cell states
 * and a preselected day, and the progress tests turn win counts into slider fills, trophies and
 * the daily dot. Claimed trophies are a second mask, with bit 0 for the first trophy. Each test
 * passes today's date or the day counts in, so nothing depends on the real clock.
 */
#include <chrono>
#include <set>

#include <gtest/gtest.h>

#include "screens/daily/DailyDates.h"
#include "screens/daily/DailyProgress.h"
#include "screens/daily/MonthGrid.h"

namespace {

using namespace screens;
using namespace std::chrono;

// The set is captured by value, so the callback owns its days and does not refer to this
// function's parameter.
MonthGrid Grid(CivilDate today, std::int64_t mask, std::set<int> saved = {}) {
    return BuildMonthGrid(today, mask, [saved](int day) { return saved.count(day) > 0; });
}

// Returns 0, which is no day of a month, when no cell is preselected. It stops at the first such
// cell, so a second one would go unnoticed.
int PreselectedDay(const MonthGrid& grid) {
    for (const auto& cell : grid.cells)
        if (cell.preselected) return cell.day;
    return 0;
}

TEST(DailyMonthGrid, March2025StartsOnSaturdayAndFillsTheSixthRow) {
    const auto grid = Grid({2025, 3, 14}, 0);
    // Rows begin on Monday, so a Saturday start leaves five blank cells. Day d sits at index
    // offset + d - 1: the 31st at 5 + 30 = 35, which is in the sixth row, and the 14th at 5 + 13.
    EXPECT_EQ(grid.offset, 5);
    EXPECT_EQ(grid.days, 31);
    ASSERT_EQ(grid.cells.size(), 42u);
    EXPECT_EQ(grid.cells[4].state, DateCellState::INVISIBLE);
    EXPECT_EQ(grid.cells[5].day, 1);
    EXPECT_EQ(grid.cells[35].day, 31);
    EXPECT_EQ(grid.cells[36].state, DateCellState::INVISIBLE);
    EXPECT_TRUE(grid.rowShown[5]);
    EXPECT_TRUE(grid.cells[5 + 13].isCurrentDay);
    EXPECT_EQ(grid.cells[5 + 14].state, DateCellState::NOT_AVAILABLE);
}

TEST(DailyMonthGrid, February2021UsesExactlyFourRows) {
    // The month starts on a Monday and has 28 days, so it ends exactly at the end of the fourth
    // row.
    const auto grid = Grid({2021, 2, 28}, 0);
    EXPECT_EQ(grid.offset, 0);
    EXPECT_EQ(grid.days, 28);
    EXPECT_TRUE(grid.rowShown[3]);
    EXPECT_FALSE(grid.rowShown[4]);
    EXPECT_FALSE(grid.rowShown[5]);
}

TEST(DailyMonthGrid, StatesFollowTheMaskTheSavedGamesAndToday) {
    // Won: 1st and 3rd; a game of the 2nd is saved; today is the 4th.
    const auto grid = Grid({2025, 3, 4}, 0b101, {2, 9});
    // With this offset, o + n is the cell of day n + 1, so o + 8 further down is the 9th, one of
    // the saved days.
    const int o = grid.offset;
    EXPECT_EQ(grid.cells[o + 0].state, DateCellState::COMPLETED);
    EXPECT_EQ(grid.cells[o + 1].state, DateCellState::CONTINUOUS);
    EXPECT_EQ(grid.cells[o + 2].state, DateCellState::COMPLETED);
    EXPECT_EQ(grid.cells[o + 3].state, DateCellState::NOT_COMPLETED);
    // A saved game of a future day does not make it playable.
    EXPECT_EQ(grid.cells[o + 8].state, DateCellState::NOT_AVAILABLE);
}

TEST(DailyMonthGrid, PreselectsTheLatestDayNotWonElseToday) {
    // Today (14th) won, the 10th the latest not won.
    std::int64_t mask = (1 << 14) - 1;
    // Bit 9 is the 10th; the mask before it had the 1st to the 14th all won.
    mask &= ~(std::int64_t{1} << 9);
    EXPECT_EQ(PreselectedDay(Grid({2025, 3, 14}, mask)), 10);
    // With every day so far won there is no open day to offer, so the choice falls back to today.
    EXPECT_EQ(PreselectedDay(Grid({2025, 3, 14}, (1 << 14) - 1)), 14);
    EXPECT_EQ(PreselectedDay(Grid({2025, 3, 14}, 0)), 14);
}

TEST(DailyDates, MonthKeysAndTheirParsing) {
    EXPECT_EQ(MonthKey(2025, 3), "2025/03/01");
    EXPECT_EQ(ParseMonthKey("2025/11/01"), (CivilDate{2025, 11, 1}));
    // One case for each way to fail: empty, wrong separators, a month past 12, a day the month
    // lacks, and letters for the year.
    for (const char* bad : {"", "2025-03-01", "2025/13/01", "2025/02/30", "abcd/03/01"})
        EXPECT_FALSE(ParseMonthKey(bad).has_value()) << bad;
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // 2100 divides by 100 but not by 400, so it is no leap year, unlike 2024.
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
}

TEST(DailyDates, ThePlayerDateIsTheDeviceUnlessItIsADayAwayFromTheServer) {
    const auto server = sys_days{2025y / 3 / 14} + hours(12);
    EXPECT_EQ(PlayerDate(server + hours(3), server), server + hours(3));
    // A device 24 hours and 59 minutes behind still counts, while one 25 hours ahead gives way to
    // the server's time.
    EXPECT_EQ(PlayerDate(server - hours(24) - minutes(59), server), server - hours(24) - minutes(59));
    EXPECT_EQ(PlayerDate(server + hours(25), server), server);
    EXPECT_EQ(PlayerDate(server + hours(48), server), server);
}

TEST(DailyProgress, AThirtyDayMonthWithThresholdsSevenAndFourteen) {
    const auto wins = WinCounts({7, 14}, 30);
    // The length of the month is added as the last threshold, so the third trophy needs every day
    // won.
    EXPECT_EQ(wins, (std::vector<int>{7, 14, 30}));
    // Each slider spans from the previous threshold to its own, and the 10 wins are clamped into
    // that span: 7 in 0 to 7, 10 in 7 to 14, and 14 in 14 to 30.
    const auto fills = SliderFills(wins, 3, 10, 30);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_FLOAT_EQ(fills[0].min, 0);
    EXPECT_FLOAT_EQ(fills[0].max, 7);
    EXPECT_FLOAT_EQ(fills[0].value, 7);
    EXPECT_FLOAT_EQ(fills[1].min, 7);
    EXPECT_FLOAT_EQ(fills[1].value, 10);
    EXPECT_FLOAT_EQ(fills[2].min, 14);
    EXPECT_FLOAT_EQ(fills[2].value, 14);
    const std::vector<int> rewards{2, 3, 5};
    // A reward is gems a day times the trophy's threshold: 2 x 7 = 14, 3 x 14 = 42 and 5 x 30 =
    // 150.
    EXPECT_EQ(TrophyState(0, 0, 10, 30, wins, rewards).rewardGems, 14);
    EXPECT_EQ(TrophyState(1, 0, 10, 30, wins, rewards).rewardGems, 42);
    EXPECT_EQ(TrophyState(2, 0, 10, 30, wins, rewards).rewardGems, 150);
}

TEST(DailyProgress, TrophiesShowClaimedClaimableOrWaiting) {
    const auto wins = WinCounts({7, 14}, 31);
    const std::vector<int> rewards{2, 3, 2};
    // The second trophy needs 14 wins and there are 10, so it is neither claimed nor claimable and
    // its reward is dimmed.
    const auto waiting = TrophyState(1, 0, 10, 31, wins, rewards);
    EXPECT_FALSE(waiting.claimed);
    EXPECT_FALSE(waiting.claimable);
    EXPECT_FLOAT_EQ(waiting.rewardOpacity, 0.4f);
    const auto earned = TrophyState(0, 0, 10, 31, wins, rewards);
    EXPECT_TRUE(earned.claimable);
    EXPECT_FLOAT_EQ(earned.rewardOpacity, 1.0f);
    const auto claimed = TrophyState(0, 0b1, 10, 31, wins, rewards);
    EXPECT_TRUE(claimed.claimed);
    EXPECT_FALSE(claimed.claimable);
    EXPECT_FLOAT_EQ(claimed.rewardOpacity, 1.0f);
    // The third trophy of a 31-day month at 2 gems a day.
    const auto whole = TrophyState(2, 0b11, 31, 31, wins, rewards);
    EXPECT_TRUE(whole.claimable);
    EXPECT_EQ(whole.rewardGems, 62);
    // A reward list that is too short pays nothing for the trophies it leaves out.
    EXPECT_EQ(TrophyState(2, 0, 31, 31, wins, {2}).rewardGems, 0);
}

TEST(DailyProgress, PlayButtonsAndTheDailyDot) {
    // The flag changes the button only for a day that is not completed; a saved game can be
    // continued even when it is false, and a won day stays Completed even when it is true.
    EXPECT_EQ(PlayButtonFor(DateCellState::NOT_COMPLETED, true), DailyPlayButton::PlayOrContinue);
    EXPECT_EQ(PlayButtonFor(DateCellState::NOT_COMPLETED, false), DailyPlayButton::Rewarded);
    EXPECT_EQ(PlayButtonFor(DateCellState::CONTINUOUS, false), DailyPlayButton::PlayOrContinue);
    EXPECT_EQ(PlayButtonFor(DateCellState::COMPLETED, true), DailyPlayButton::Completed);
    const auto wins = WinCounts({7, 14}, 31);
    EXPECT_TRUE(IsDailyAvailable(0, 14, 0, 31, wins));                 // today not won
    EXPECT_FALSE(IsDailyAvailable(std::int64_t{1} << 13, 14, 0, 31, wins)); // won, nothing to claim
    // 0x7F is the 1st to the 7th and bit 13 is the 14th, so there are 8 wins: today is done, but
    // the threshold of 7 is met. The next line marks that trophy as claimed, and 8 wins do not
    // reach the second.
    EXPECT_TRUE(IsDailyAvailable(0x7F | std::int64_t{1} << 13, 14, 0, 31, wins)); // a trophy to claim
    EXPECT_FALSE(IsDailyAvailable(0x7F | std::int64_t{1} << 13, 14, 0b1, 31, wins));
}

} // namespace
