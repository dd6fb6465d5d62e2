/*
 * Covers the decisions behind the league screens without building a scene: whether a season result
 * is due and what it says, how the league list is ordered and marked, which star lights up, and
 * which template a row uses. Small leagues are made by hand and passed to free functions, so the
 * results depend on the arguments alone. The list tests build rows first and then ask for the
 * active index, since that index is derived from the rows. The template tests use both the
 * standard set and a sparse one, to show the fallbacks and the null results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "leagues/LeaderboardTemplate.h"
#include "leagues/LeaguesPopupRows.h"
#include "leagues/SeasonResult.h"

namespace {

using leagues::SeasonProgressState;

// A higher league number than before means promotion, a lower one demotion. The names are compared
// as text, so renaming a state's string breaks this test.
TEST(SeasonResult, OutcomeAndPending) {
    struct Case {
        int oldLeague, league;
        SeasonProgressState state;
        const char* name;
    };
    const Case cases[] = {{3, 4, SeasonProgressState::Promoted, "promoted"},
                          {4, 4, SeasonProgressState::NotChanged, "notchanged"},
                          {4, 3, SeasonProgressState::Demoted, "demoted"}};
    for (const auto& c : cases) {
        EXPECT_EQ(leagues::SeasonProgressOf(c.oldLeague, c.league), c.state) << c.oldLeague << "->" << c.league;
        EXPECT_STREQ(leagues::ToString(c.state), c.name);
    }
    // A player the server has only placed (-1, 0) has no result; afterwards any unacknowledged pair is.
    EXPECT_FALSE(leagues::IsSeasonResultPending(-1, 0, -1, -1));
    EXPECT_TRUE(leagues::IsSeasonResultPending(0, 0, -1, -1));
    // The last two arguments are the pair already acknowledged. Result (0, 1) matches it and is
    // settled, while (1, 2) differs and is due.
    EXPECT_FALSE(leagues::IsSeasonResultPending(0, 1, 0, 1));
    EXPECT_TRUE(leagues::IsSeasonResultPending(1, 2, 0, 1));
}

// The best reward belongs to the first place and falls by 10 per slot. With rewards off,
// bestReward is ignored and the slots keep their defaults.
leagues::League MakeLeague(int id, const char* title, int level, int bestReward, bool rewards = true) {
    leagues::League league;
    league.id = id;
    league.title = title;
    league.level = level;
    league.hasRewards = rewards;
    if (rewards) league.SetRaisingRewards(bestReward, 10);
    return league;
}

TEST(LeaguesPopupRows, HighestTierFirstThenByLevelWithThePlayersLeagueMarked) {
    const std::vector<leagues::League> list = {MakeLeague(0, "Bronze", 0, 50), MakeLeague(1, "Silver", 1, 60),
                                               MakeLeague(2, "Silver", 2, 70), MakeLeague(3, "Silver", 3, 80),
                                               MakeLeague(4, "Gold", 1, 90)};
    const auto rows = leagues::LeaderboardsPopupRows(list, 2, [](const std::string& k) { return "[" + k + "]"; });
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(leagues::RowName(row));
    // Tiers run from high to low, but levels inside a tier run upwards. The lower-cased title is
    // the localisation key, and level 0 adds no number.
    EXPECT_EQ(names, (std::vector<std::string>{"[gold] 1", "[silver] 1", "[silver] 2", "[silver] 3", "[bronze]"}));
    EXPECT_EQ(rows[0].RewardAmount, 90);
    // The player's league has id 2, Silver level 2, which also lands on row 2 after Gold and
    // Silver 1.
    EXPECT_EQ(leagues::ActiveRowIndex(rows), 2u);
    // In no listed league the list centres the last row.
    EXPECT_EQ(leagues::ActiveRowIndex(leagues::LeaderboardsPopupRows(list, 9, [](auto& k) { return k; })), 4u);
    // Without rows there is nothing to centre, so the result is empty rather than 0.
    EXPECT_FALSE(leagues::ActiveRowIndex({}).has_value());
}

TEST(LeaguesPopupRows, ALeagueWithoutRewardsShowsZeroAndTheListGoesOn) {
    const auto rows = leagues::LeaderboardsPopupRows({MakeLeague(0, "Bronze", 0, 0, false), MakeLeague(1, "Silver", 1, 60)},
                                                     0, [](auto& k) { return k; });
    ASSERT_EQ(rows.size(), 2u);
    // Silver sorts first, so row 1 is Bronze: it shows 0 and is still marked as the player's
    // league.
    EXPECT_EQ(rows[1].RewardAmount, 0);
    EXPECT_TRUE(rows[1].IsActive);
}

TEST(LeaguesPopupRows, OneStarForTheLevel) {
    EXPECT_FALSE(leagues::ActiveStar(3, 0).has_value());
    // The star index counts from zero, so level 1 lights star 0. Level 0 lights none, and levels
    // above the star count stay on the last star, as 5 does with three stars.
    EXPECT_EQ(leagues::ActiveStar(3, 1), 0);
    EXPECT_EQ(leagues::ActiveStar(3, 3), 2);
    EXPECT_EQ(leagues::ActiveStar(3, 5), 2);
}

} // namespace

namespace {

TEST(LeaderboardTemplate, RowKindsByPlaceAndTheFirstRecordOfAKindWins) {
    const auto& standard = leagues::LeaderboardTemplate::Standard();
    using leagues::CellViewType;
    // Places count from 1, so 0 is no podium place and gets the default row, as does place 4.
    EXPECT_EQ(standard.GetCellViewTemplateByRank(0)->cellViewType, CellViewType::Default);
    EXPECT_EQ(standard.GetCellViewTemplateByRank(4)->cellViewType, CellViewType::Default);
    EXPECT_EQ(standard.GetCellViewTemplateByRank(2)->cellViewType, CellViewType::Second);
    // These ids cover Bronze, Silver (1 and 3), Gold and Diamond, each of which needs a data
    // template in the standard set.
    for (int id : {0, 1, 3, 4, 12})
        EXPECT_NE(standard.GetLeaderboardDataTemplate(leagues::LeaderboardTypeOf(id)), nullptr) << id;
    EXPECT_NE(standard.GetLeaderboardViewTemplateByType(leagues::LeaderboardType::Unranked), nullptr);

    leagues::LeaderboardTemplate twice;
    twice.cellViewTemplates = {{CellViewType::First, 10, {}}, {CellViewType::First, 20, {}}};
    EXPECT_EQ(twice.GetCellViewTemplateByRank(1)->cellViewHeight, 10);
    // Place 5 needs a default row, and this set has none, so the lookup returns null. Callers with
    // their own template set must allow for that.
    EXPECT_EQ(twice.GetCellViewTemplateByRank(5), nullptr);
    EXPECT_EQ(twice.GetLeaderboardDataTemplate(leagues::LeaderboardType::Gold), nullptr);
}

} // namespace
