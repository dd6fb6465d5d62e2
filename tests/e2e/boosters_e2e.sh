#!/usr/bin/env bash
# The booster panel of a level past the first three: a first start makes the player, who is then moved
# on to level 16 in the local cloud (both of its stores), where every booster is unlocked. With gems
# granted on the home menu, each booster is used once with its own stock and once with gems; the
# scenario checks the counts and gems after each use, and the references hold the panel, a hammer's
# and an arrow's use.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
run=(--consents answered --ads-fault no-fill --date 2026-03-02T10:00:00Z)

game first.txt "${run[@]}" --seconds 6
# Level 16's word is the same from run to run.
pin_word_seed 191
move_to_level 15

play level.txt boosters.scenario "${run[@]}"
for shot in panel hammer arrow; do
    like_reference "boosters_$shot"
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
data="$out/timed" game timed_first.txt "${run[@]}" --seconds 6
data="$out/timed" play timed.txt boosters_timed.scenario "${run[@]}"
grep -qF '"placement":"hint_button"' "$out/timed.txt" || fail "the timed hint button spent no hint"
grep -qF "Purchase result : True" "$out/timed.txt" || fail "no purchase result logged"
echo "e2e ok"
