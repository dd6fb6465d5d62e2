#!/usr/bin/env bash
# A level's end, both ways: the tutorial level won (the success popup, cups and the share's gems),
# the next level lost (the second chance declined, the fail popup revealing the word), home, and a
# second start that resumes at the lost level. The cups in flight over the success popup, the popup
# itself and the second-chance popup are compared with their references; the log holds each outcome once.
. "$(dirname "$0")/e2e_common.sh" "$@"
date="2027-03-10T09:30:00Z"
fresh_out data
run() { play "$1.log" "$@" --date "$date"; }
run level_end.scenario
log="$out/level_end.scenario.log"
once() { [ "$(grep -c "$1" "$log")" = 1 ] || { echo "not once: $1"; grep "$1" "$log"; exit 1; }; }
once "DefaultSuccessPopup: cups +90"
once "Gems +50 (default_success_share_button)"
once "SecondChancePopup: lose"
grep -q "SecondChancePopup: continue" "$log" && { echo "a declined second chance continued"; exit 1; }
run level_end_later.scenario
for shot in cups_flying success second_chance; do
    like_reference "level_end_$shot"
done
echo "e2e ok"
