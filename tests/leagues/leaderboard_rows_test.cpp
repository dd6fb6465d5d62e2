/*
 * Checks the pure display logic around a league: the row list with its zone separators, name and
 * countdown text, monthly badges and the fifteen-day play chart. The row tests build a ranked room
 * and a league with five places up and five down, hand both to Build, and read the finished rows
 * back by index. The badge and chart tests pass in a fixed date instead of reading a clock, so
 * their windows do not move.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "leagues/ChartDrawing.h"
#include "leagues/LeaderboardRows.h"
#include "leagues/LeaderboardService.h"
#include "leagues/MonthlyBadges.h"

namespace {

// Scores fall by one per player, so there are no ties and player i ends up with rank i + 1.
leagues::LeaderboardRoom Room(int players) {
    leagues::LeaderboardRoom room;
    for (int i = 0; i < players; ++i)
        room.push_back(std::make_shared<leagues::BaseLeaderboardUser>("u" + std::to_string(100 + i), "P",
                                                                      std::int64_t{1000 - i}));
    // The rank assertions depend on this call, as the users are created without a rank.
    leagues::LeaderboardService::OrderAndSetRank(room);
    return room;
}

leagues::League FiveUpFiveDown() {
    leagues::League league;
    league.raisingUserCount = 5;
    league.fallingUserCount = 5;
    league.hasRewards = true;
    league.SetRaisingRewards(60, 5);
    return league;
}

TEST(LeaderboardRows, ARoomOfFiftyHasBothSeparatorsAndNoRewardsInTheDemotionZone) {
    leagues::LeaderboardRows rows;
    rows.Build(Room(50), FiveUpFiveDown());
    // 50 players plus two separators. Ranks 1 to 5 fill rows 0 to 4, row 5 separates, ranks 6 to
    // 45 fill rows 6 to 45, row 46 separates, and rank 46 starts at row 47.
    ASSERT_EQ(rows.Data.size(), 52u);
    EXPECT_TRUE(rows.Data[5].IsSeparator());
    EXPECT_EQ(rows.Data[4].Rank, 5);
    EXPECT_TRUE(rows.Data[46].IsSeparator());
    EXPECT_EQ(rows.Data[45].Rank, 45);
    EXPECT_EQ(rows.Data[47].Rank, 46);
    EXPECT_EQ(rows.Data[0].Reward, 60);
    EXPECT_EQ(rows.Data[47].Reward, 0);
}

TEST(LeaderboardRows, SmallRoomsAndZeroPromotionPlaceTheSeparatorsAsTheRulesSay) {
    leagues::LeaderboardRows small;
    small.Build(Room(5), FiveUpFiveDown());
    // With five places up and five down, a room of five gets neither separator.
    EXPECT_FALSE(small.HasPromotionCell);
    EXPECT_FALSE(small.HasDemotionCell);
    auto noPromotion = FiveUpFiveDown();
    noPromotion.raisingUserCount = 0;
    leagues::LeaderboardRows rows;
    rows.Build(Room(20), noPromotion);
    // With nobody promoted, the promotion separator comes before the first player.
    EXPECT_TRUE(rows.Data[0].IsSeparator());
}

TEST(LeaderboardRows, NamesCountdownsAndBadges) {
    EXPECT_EQ(leagues::ShortName("Abcdefghijklmno", 14), "Abcdefghijklmn...");
    EXPECT_EQ(leagues::ShortName("\xc3\xa9t\xc3\xa9", 14), "\xc3\xa9t\xc3\xa9");
    auto localize = [](const std::string& key) { return "[" + key + "]"; };
    // A zero days or hours part is dropped but its space stays, hence the double blanks. Minutes
    // are printed even at 0.
    EXPECT_EQ(leagues::SeasonCountdownText(5 * 3600 + 7 * 60, localize), "[ends-in]  5[hour-h] 7[minute-m]");
    EXPECT_EQ(leagues::SeasonCountdownText(2 * 86400, localize), "[ends-in] 2[days-d]  0[minute-m]");

    using namespace std::chrono;
    cloud::DocumentMap<std::int32_t> trophies;
    trophies["2025/12/01"] = 4;
    trophies["2025/09/01"] = 7;
    const auto months = leagues::BadgeMonths(trophies, year(2026) / January / 10);
    // The window is the current month and the two before it, across the year change: November
    // without a trophy, December with 4, January. September is too old to appear.
    ASSERT_EQ(months.size(), 3u);
    EXPECT_EQ(months[0].month, 11);
    EXPECT_EQ(months[1].month, 12);
    EXPECT_EQ(months[1].value, 4);
    EXPECT_EQ(months[2].month, 1);
    EXPECT_EQ(leagues::BadgeTier(3), 1);
    EXPECT_EQ(leagues::BadgeTier(1), 0);
    // A key with dashes instead of slashes is an error and is not skipped.
    trophies["2026-01-01"] = 1;
    EXPECT_THROW(leagues::BadgeMonths(trophies, year(2026) / January / 10), std::invalid_argument);
}

TEST(PlayChart, ValuesAndScaleFollowTheLastFifteenDays) {
    using namespace std::chrono;
    const sys_days today = year(2026) / March / 15;
    cloud::DocumentMap<std::int32_t> data;
    data["03/15/2026"] = 20;
    data["03/10/2026"] = 20;
    data["02/28/2026"] = 9; // fifteen days ago
    data["03/16/2026"] = 3; // tomorrow
    const auto values = leagues::ChartValuesOf(data, today);
    // Index 14 is today and each step down is a day earlier, so 03/10 lands on 14 - 5 = 9. Index 0
    // is 03/01, which leaves 02/28 and tomorrow outside.
    EXPECT_EQ(values[14], 20);
    EXPECT_EQ(values[9], 20);
    EXPECT_EQ(values[0], 0);
    const leagues::ChartColors colors{engine::Color::white(), engine::Color::black(), engine::Color::black(),
                                      engine::Color::black()};
    const auto chart = leagues::DrawChart(values, 280, 200, colors);
    EXPECT_EQ(chart.topYVal, 40);
    // Days 9 and 14 both hold 20, and the earlier one is reported.
    EXPECT_EQ(chart.firstMaxIndex, 9);
    EXPECT_EQ(chart.linePoints.size(), 43u);
    // A top of 40 over a height of 200 gives 5 units per play, so 20 plays reach 100.
    EXPECT_FLOAT_EQ(chart.intervalY * 20, 100.0f);
    const auto empty = leagues::DrawChart(leagues::ChartValues{}, 280, 200, colors);
    // A chart of zeros still gets a top above zero.
    EXPECT_EQ(empty.topYVal, 20);
}

} // namespace
