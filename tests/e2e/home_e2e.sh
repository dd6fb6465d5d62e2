#!/usr/bin/env bash
# The paged home screen: a first start wins the tutorial level, the next start opens the home screen
# on its main page (compared with its reference) and moves through the pages by tabs and swipes, with
# the leaderboard's list scrolled by an upward drag between its rows (compared too); the log names every
# page the pager settled on, in order.
. "$(dirname "$0")/e2e_common.sh" "$@"
date="2027-03-10T09:30:00Z"
fresh_out data
run() { play "$1.log" "$@" --date "$date"; }
run leagues_first.scenario
run home_pages.scenario
pages=$(grep -o "HomePanel: page [0-9] ([A-Za-z]*)" "$out/home_pages.scenario.log" | tr '\n' ';')
expected="HomePanel: page 2 (Home);HomePanel: page 1 (Store);HomePanel: page 2 (Home);HomePanel: page 3 (Leaderboard);HomePanel: page 4 (Account);HomePanel: page 0 (Daily);"
[ "$pages" = "$expected" ] || { echo "pages: $pages"; echo "expected: $expected"; exit 1; }
# The player's default nickname on the main page ends in four characters of a user id new every run.
like_reference home_main --tolerance 64 0.01
# The leaderboard scrolled by a drag that began between two rows (the room is drawn from a fixed seed).
like_reference home_leaderboard_scrolled --tolerance 64 0.01
echo "e2e ok"
