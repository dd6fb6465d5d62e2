#!/usr/bin/env bash
# A level resumed after a restart and then won counts its word as used, so a later level cannot
# repeat it: the first start types one row and closes, the second resumes the level and wins it.
set -euo pipefail
pellum="$1"
out="$2"
tests="$4"
rm -rf "$out" && mkdir -p "$out"
for run in first later; do
    "$pellum" --headless --log-level info --scenario "$tests/e2e/resumed_$run.scenario" --output-dir "$out" \
        --data-dir "$out/data" --cache-dir "$out/cache" 2>"$out/$run.txt" || { cat "$out/$run.txt"; exit 1; }
    grep -q "scenario: 0 failure(s)" "$out/$run.txt" || { cat "$out/$run.txt"; exit 1; }
done
grep -q "LevelSaveSystem: Get History." "$out/later.txt" || { echo "FAILED: the level did not resume"; exit 1; }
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
