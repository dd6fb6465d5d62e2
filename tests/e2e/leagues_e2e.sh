#!/usr/bin/env bash
# Starts on one data folder at a fixed date: the first wins the tutorial level and the league server
# places the player; the second shows the leaderboard room (49 other players and the player), a
# player's details and the account page; the third ends the season early and shows where the player
# landed. Each screen is compared with its reference.
. "$(dirname "$0")/e2e_common.sh" "$@"
date="2027-03-10T09:30:00Z"
fresh_out data
run() { play "$1.log" "$@" --date "$date"; }
expect_line() {
    grep -q "$2" "$out/$1.log" || { echo "missing in $1: $2"; cat "$out/$1.log"; exit 1; }
}
run leagues_first.scenario
expect_line leagues_first.scenario "\[LeagueServer\] placed a player in league 0, room R0-1"
run leagues_later.scenario
expect_line leagues_later.scenario "LeaderboardPage: 50 players in the room"
expect_line leagues_later.scenario "LeaguesPopup: 13 leagues"
# The leaderboard tab tapped again: the same page, the list at its top.
"$compare" "$out/leaderboard_top.png" "$tests/e2e/references/leagues_leaderboard.png" "$out" leagues_leaderboard_top
for shot in leaderboard player leagues_popup leaderboard_info; do
    like_reference_of "$shot" "leagues_$shot"
done
run leagues_season.scenario --end-season
expect_line leagues_season.scenario "\[LeagueServer\] the season is ended early"
# The player has the 90 cups of the first level, which the success popup counted in: place 47.
expect_line leagues_season.scenario "SeasonEndedPopup: notchanged, place 47, league 0"
expect_line leagues_season.scenario 'league_end , params : {"league_state":"notchanged","league_placement":46}'
if grep -c "SeasonEndedPopup: notchanged" "$out/leagues_season.scenario.log" | grep -qv '^1$'; then
    echo "the season result was shown more than once"; exit 1
fi
# The nickname offer shows the player's random default name: its few letters take a looser tolerance.
for shot in season_next season_ended; do
    like_reference_of "$shot" "leagues_$shot" --tolerance 64 0.01
done
# The player's default nickname ends in four characters of a user id that is new every run.
for shot in account account_popup; do
    like_reference_of "$shot" "leagues_$shot" --tolerance 64 0.01
done
echo "e2e ok"
