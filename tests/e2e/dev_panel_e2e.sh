#!/usr/bin/env bash
# A development build's developer panel: opened by its button over a level (its picture compared with
# the reference: the categories of the framework's and the scenes' options, the build-version label),
# closed with the panel key; --dev-panel opens it from the first frame.
set -euo pipefail
pellum="$1"
out="$2"
compare="$3"
tests="$4"
fail() { echo "FAILED: $*"; exit 1; }
"$tests/e2e/run_scenario.sh" "$pellum" "$out/button" "$tests/e2e/dev_panel.scenario" --dev-tools
log="$out/button/log.txt"
grep -q "DeveloperPanel: open" "$log" || fail "the panel did not open"
grep -q "DeveloperPanel: closed" "$log" || fail "the panel key did not close it"
"$compare" "$out/button/dev_panel.png" "$tests/e2e/references/dev_panel.png" "$out" dev_panel

mkdir -p "$out/flag"
"$pellum" --headless --log-level info --dev-panel --frames 2 --data-dir "$out/flag/data" --cache-dir "$out/flag/cache" \
    2>"$out/flag/log.txt" || { cat "$out/flag/log.txt"; exit 1; }
grep -q "DeveloperPanel: open" "$out/flag/log.txt" || fail "--dev-panel did not open the panel"
echo "e2e ok"
