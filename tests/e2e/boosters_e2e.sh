#!/usr/bin/env bash
# The booster panel of a level past the first three: a first start makes the player, who is then moved
# on to level 16 in the local cloud (both of its stores), where every booster is unlocked. With gems
# granted on the home menu, each booster is used once with its own stock and once with gems; the
# scenario checks the counts and gems after each use, and the references hold the panel, a hammer's
# and an arrow's use.
set -euo pipefail
pellum="$1"
out="$2"
compare="$3"
tests="$4"
rm -rf "$out" && mkdir -p "$out"
data="$out/data"
fail() { echo "FAILED: $*"; exit 1; }
run=(--headless --log-level info --consents answered --ads-fault no-fill --date 2026-03-02T10:00:00Z --data-dir "$data" --cache-dir "$out/cache")

"$pellum" "${run[@]}" --seconds 6 2>"$out/first.txt" || { cat "$out/first.txt"; fail "the first start"; }
# A fixed shuffle of the word list, so level 16's word is the same from run to run.
python3 - "$data/Save.dat" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
text, n = re.subn(r'("Korvel\.DataService\.TargetWordSeedIndex",\s*"\$v":\s*\{[^{}]*?mscorlib",\s*)-?\d+', r'\g<1>191', text)
assert n == 1, "no word seed in the save file"
open(sys.argv[1], "w").write(text)
PY
level='json_set(data, "$.CurrentLevelIndex", 15)'
sqlite3 "$data/cloud/server/cloud.db" "UPDATE documents SET data = $level WHERE path LIKE 'users/%'"
sqlite3 "$data/cloud/device/cache.db" "UPDATE cached_documents SET data = $level WHERE path LIKE 'users/%'"

"$pellum" "${run[@]}" --scenario "$tests/e2e/boosters.scenario" --output-dir "$out" 2>"$out/level.txt" ||
    { cat "$out/level.txt"; fail "the booster run"; }
grep -q "scenario: 0 failure(s)" "$out/level.txt" || { cat "$out/level.txt"; fail "the booster scenario"; }
for shot in panel hammer arrow; do
    "$compare" "$out/boosters_$shot.png" "$tests/e2e/references/boosters_$shot.png" "$out" "boosters_$shot"
done
# Each use charged its own stock first, then gems: (placement, currency, change, balance after).
python3 - "$out/level.txt" <<'PY'
import json, re, sys
changes = [json.loads(m) for m in re.findall(r"Tracking Event With Params : game_economy , params : (\{.*\})", open(sys.argv[1]).read())]
spent = [(c["placement"], c["item_id"], c["amount"], c["balance"]) for c in changes if c["placement"].endswith("_booster")]
expected = [
    ("hint_booster", "HintID", -1, 5),
    ("hammer_booster", "HammerID", -1, 0),
    ("arrow_booster", "ArrowID", -1, 0),
    ("target_booster", "TargetID", -1, 0),
    ("skip_booster", "GemID", -80, 420),
    ("hammer_booster", "GemID", -40, 380),
    ("arrow_booster", "GemID", -40, 340),
    ("target_booster", "GemID", -40, 300),
]
assert spent == expected, spent
PY
# The picked cell of the second word shows its letter; the skip gave a new word.
grep -q 'TWDTile/Letter active .*text="D"' "$out/boosters_end.txt" || fail "the target pick did not reveal its letter"
# The timed hint button of a first level: it appears after 30 s without a guess and its tap spends a hint.
timed="$out/timed"
"$pellum" "${run[@]/$data/$timed}" --seconds 6 2>"$out/timed_first.txt" || { cat "$out/timed_first.txt"; fail "the timed first start"; }
"$pellum" "${run[@]/$data/$timed}" --scenario "$tests/e2e/boosters_timed.scenario" --output-dir "$out" 2>"$out/timed.txt" ||
    { cat "$out/timed.txt"; fail "the timed hint run"; }
grep -q "scenario: 0 failure(s)" "$out/timed.txt" || { cat "$out/timed.txt"; fail "the timed hint scenario"; }
grep -qF '"placement":"hint_button"' "$out/timed.txt" || fail "the timed hint button spent no hint"
grep -qF "Purchase result : True" "$out/timed.txt" || fail "no purchase result logged"
echo "e2e ok"
