// Ranking a league room of 50 and building the leaderboard's rows from it; drawing the fifteen-day
// play chart at the size the account page shows it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "leagues/ChartDrawing.h"
#include "leagues/LeaderboardRows.h"
#include "leagues/LeaderboardService.h"

namespace {

// The fixed seed makes the room repeatable from run to run. Scores fall in 0 to 599 and games
// played in 0 to 6.
leagues::LeaderboardRoom MakeRoom(int players) {
    std::mt19937 random(26);
    leagues::LeaderboardRoom room;
    for (int i = 0; i < players; ++i) {
        auto user = std::make_shared<leagues::BaseLeaderboardUser>("uid" + std::to_string(random()), "Player",
                                                                   static_cast<std::int64_t>(random() % 600));
        user->SetPlayedGame(static_cast<std::int32_t>(random() % 7));
        room.push_back(user);
    }
    return room;
}

void BM_RankRoomAndBuildRows(benchmark::State& state) {
    auto room = MakeRoom(static_cast<int>(state.range(0)));
    leagues::League league;
    // In a room of 50, 10 places rise and 5 fall, which leaves 35 in between.
    league.raisingUserCount = 10;
    league.fallingUserCount = 5;
    league.hasRewards = true;
    league.SetRaisingRewards(30, 5);
    leagues::LeaderboardRows rows;
    for (auto _ : state) {
        leagues::LeaderboardService::OrderAndSetRank(room);
        // One rows object serves all iterations, so the previous result is cleared before Build
        // fills it again.
        rows.ClearData();
        rows.Build(room, league);
        benchmark::DoNotOptimize(rows.Data.data());
    }
}
BENCHMARK(BM_RankRoomAndBuildRows)->Arg(50);

void BM_DrawPlayChart(benchmark::State& state) {
    cloud::DocumentMap<std::int32_t> plays;
    // A fixed day keeps the chart's input the same whenever the benchmark runs. Going back 14 days
    // crosses a month's end, to 24 February 2027.
    const auto today = std::chrono::sys_days(std::chrono::year(2027) / 3 / 10);
    for (int d = 0; d < 15; ++d) {
        const std::chrono::year_month_day day(today - std::chrono::days(d));
        char key[16];
        // Keys are month/day/year with leading zeros, such as 03/10/2027: ten characters and the
        // terminator, which fit the buffer.
        std::snprintf(key, sizeof key, "%02u/%02u/%04d", static_cast<unsigned>(day.month()),
                      static_cast<unsigned>(day.day()), static_cast<int>(day.year()));
        // Spreads the counts unevenly over 0 to 8: today gets 0, the day before 7, the one before
        // that 5.
        plays[key] = (d * 7) % 9;
    }
    const leagues::ChartColors colors{engine::Color::FromBytes(0xF7, 0xF3, 0xEE), engine::Color::FromBytes(0xC9, 0xE4, 0xC5),
                                      engine::Color::FromBytes(0x6A, 0xAA, 0x64), engine::Color::FromBytes(0x2C, 0x3E, 0x50)};
    // Turning the map into chart values is inside the loop, so it is timed together with the
    // drawing.
    for (auto _ : state) {
        auto picture = leagues::DrawChart(leagues::ChartValuesOf(plays, today), 840, 360, colors);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_DrawPlayChart)->Unit(benchmark::kMillisecond);

} // namespace
