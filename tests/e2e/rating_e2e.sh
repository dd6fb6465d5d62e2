#!/usr/bin/env bash
# The store review at its level: a first start makes the player, who is then moved on to level 6 in
# the local cloud (both of its stores); winning that level passes the review threshold of level 3 for
# the first time, so the review card appears, the threshold is kept in the preferences and the rating
# reaches the store.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
game first.txt --consents answered --seconds 6
# The word list's shuffle is drawn at the first start; a fixed one makes level 6's word WALLS.
pin_word_seed 191
move_to_level 5

play level.txt rating_level.scenario --consents answered
like_reference rating_card
grep -qF "Level 6 >= threshold 3, showing native review dialog" "$out/level.txt" || fail "no review at level 6"
grep -qF "Android In-App Review flow completed" "$out/level.txt" || fail "the review flow did not end"
python3 - "$data/prefs.json" "$data/store/reviews.json" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))["entries"]
assert prefs["RatingService.ShownThresholds"]["value"] == "3", prefs.get("RatingService.ShownThresholds")
assert [r["stars"] for r in json.load(open(sys.argv[2]))] == [5]
PY
echo "e2e ok"
