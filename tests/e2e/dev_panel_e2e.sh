#!/usr/bin/env bash
# A development build's developer panel: opened by its button over a level (its picture compared with
# the reference: the categories of the framework's and the scenes' options, the build-version label),
# closed with the panel key; --dev-panel opens it from the first frame. On a second start at the home
# menu the currency options fly and write gems and the screenshot button runs.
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

# First start: the tutorial level; the next start opens on the home menu with its gem counter.
"$tests/e2e/run_scenario.sh" "$pellum" "$out/options" "$tests/e2e/economy_first.scenario"
"$pellum" --headless --log-level info --dev-tools --scenario "$tests/e2e/dev_options.scenario" \
    --output-dir "$out/options" --data-dir "$out/options/data" --cache-dir "$out/options/cache" \
    2>"$out/options/second.txt" || { cat "$out/options/second.txt"; exit 1; }
log="$out/options/second.txt"
grep -q "scenario: 0 failure(s)" "$log" || { cat "$log"; fail "the option scenario failed"; }
grep -q 'game_economy .*{"amount":100,"balance":100,"item_id":"GemID","placement":"debugoptions"}' "$log" ||
    fail "no game_economy report of the hundred gems"
grep -q 'game_economy .*{"amount":150,"balance":250,"item_id":"GemID","placement":"null"}' "$log" ||
    fail "no game_economy report of the written balance"
grep -q "FastlaneRepositioner: .* elements put back" "$log" || fail "the screenshot button did not run"
echo "e2e ok"
