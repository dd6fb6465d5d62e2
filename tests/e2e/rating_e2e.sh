#!/usr/bin/env bash
# The store review at its level: a first start makes the player, who is then moved on to level 6 in
# the local cloud (both of its stores); winning that level passes the review threshold of level 3 for
# the first time, so the review card appears, the threshold is kept in the preferences and the rating
# reaches the store.
set -euo pipefail
pellum="$1"
out="$2"
compare="$3"
tests="$4"
rm -rf "$out" && mkdir -p "$out"
data="$out/data"
fail() { echo "FAILED: $*"; exit 1; }

"$pellum" --headless --log-level info --consents answered --seconds 6 --data-dir "$data" --cache-dir "$out/cache" 2>"$out/first.txt" ||
    { cat "$out/first.txt"; fail "the first start"; }
# The word list's shuffle is drawn at the first start; a fixed one makes level 6's word WALLS.
python3 - "$data/Save.dat" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
text, n = re.subn(r'("Korvel\.DataService\.TargetWordSeedIndex",\s*"\$v":\s*\{[^{}]*?mscorlib",\s*)-?\d+', r'\g<1>191', text)
assert n == 1, "no word seed in the save file"
open(sys.argv[1], "w").write(text)
PY
level='json_set(data, "$.CurrentLevelIndex", 5)'
sqlite3 "$data/cloud/server/cloud.db" "UPDATE documents SET data = $level WHERE path LIKE 'users/%'"
sqlite3 "$data/cloud/device/cache.db" "UPDATE cached_documents SET data = $level WHERE path LIKE 'users/%'"

"$pellum" --headless --log-level info --consents answered --scenario "$tests/e2e/rating_level.scenario" --output-dir "$out" \
    --data-dir "$data" --cache-dir "$out/cache" 2>"$out/level.txt" || { cat "$out/level.txt"; fail "the level run"; }
grep -q "scenario: 0 failure(s)" "$out/level.txt" || { cat "$out/level.txt"; fail "the level scenario"; }
"$compare" "$out/rating_card.png" "$tests/e2e/references/rating_card.png" "$out" "rating_card"
grep -qF "Level 6 >= threshold 3, showing native review dialog" "$out/level.txt" || fail "no review at level 6"
grep -qF "Android In-App Review flow completed" "$out/level.txt" || fail "the review flow did not end"
python3 - "$data/prefs.json" "$data/store/reviews.json" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))["entries"]
assert prefs["RatingService.ShownThresholds"]["value"] == "3", prefs.get("RatingService.ShownThresholds")
assert [r["stars"] for r in json.load(open(sys.argv[2]))] == [5]
PY
echo "e2e ok"
