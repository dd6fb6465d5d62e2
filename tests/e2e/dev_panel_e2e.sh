#!/usr/bin/env bash
# A development build's developer panel: opened by its button over a level (its picture compared with
# the reference: the categories of the framework's and the scenes' options, the build-version label),
# closed with the panel key; --dev-panel opens it from the first frame. On a second start at the home
# menu the currency options fly and write gems and the screenshot button runs.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
within button play log.txt dev_panel.scenario --dev-tools
log="$out/button/log.txt"
grep -q "DeveloperPanel: open" "$log" || fail "the panel did not open"
grep -q "DeveloperPanel: closed" "$log" || fail "the panel key did not close it"
like_reference_of button/dev_panel dev_panel

within flag game log.txt --dev-panel --frames 2
grep -q "DeveloperPanel: open" "$out/flag/log.txt" || fail "--dev-panel did not open the panel"

# First start: the tutorial level; the next start opens on the home menu with its gem counter.
within options play log.txt economy_first.scenario
within options play second.txt dev_options.scenario --dev-tools
log="$out/options/second.txt"
grep -q 'game_economy .*{"amount":100,"balance":100,"item_id":"GemID","placement":"debugoptions"}' "$log" ||
    fail "no game_economy report of the hundred gems"
grep -q 'game_economy .*{"amount":150,"balance":250,"item_id":"GemID","placement":"null"}' "$log" ||
    fail "no game_economy report of the written balance"
grep -q "FastlaneRepositioner: .* elements put back" "$log" || fail "the screenshot button did not run"
echo "e2e ok"
