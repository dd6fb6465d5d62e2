#!/usr/bin/env bash
# A level resumed after a restart and then won counts its word as used, so a later level cannot
# repeat it: the first start types one row and closes, the second resumes the level and wins it.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
for run in first later; do
    play "$run.txt" "resumed_$run.scenario"
done
grep -q "LevelSaveSystem: Get History." "$out/later.txt" || fail "the level did not resume"
python3 - "$out/data/Save.dat" <<'PY'
import json, re, sys
# The save file is not strict JSON (a boolean entry holds a bare value); the list entry is.
text = open(sys.argv[1]).read()
found = re.search(r'"Korvel\.DataService\.UsedTargetWords".*?"\$rcontent":\s*(\[.*?\])', text, re.S)
assert found, "no used words saved"
used = json.loads(found.group(1))
assert used == ["RANGE"], used
PY
echo "e2e ok"
