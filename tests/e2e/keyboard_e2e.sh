#!/usr/bin/env bash
# Plays the first level with the computer's keyboard (scenario type and key) and with keys tapped by
# path, and compares the board after each row with the references of the tapped level. Then checks
# that keys nothing takes fail their scenario lines.
. "$(dirname "$0")/e2e_common.sh" "$@"

fresh_out data
cat >"$out/data/prefs.json" <<JSON
{"version": 1, "entries": {"Korvel.DataService.IsDarkModeEnabled": {"type": "int", "value": 1}}}
JSON
# The ad network fills nothing: no banner in the references.
play log.txt keyboard.scenario --ads-fault no-fill
# The winning row is covered by the success popup as it comes in: the rows before it are compared.
for row in 1 2; do
    "$compare" "$out/keyboard_row$row.png" "$tests/e2e/references/level_dark_row$row.png" "$out" "keyboard_row$row"
done
# The winning row's letters were typed, not mirrored: the board shows them.
grep -q 'BoardRow/BoardTile/Letter active text="G"' "$out/tree.txt"

# A key or text that nothing on screen takes fails its line, and the run fails.
ignored="$out/ignored"
mkdir -p "$ignored"
if "$pellum" --headless --log-level info --scenario "$tests/e2e/keyboard_nothing_takes.scenario" --output-dir "$ignored" \
    --data-dir "$ignored/data" --cache-dir "$ignored/cache" 2>"$ignored/log.txt"; then
    echo "keys nothing took passed"; cat "$ignored/log.txt"; exit 1
fi
grep -q "scenario: 2 failure(s)" "$ignored/log.txt" || { cat "$ignored/log.txt"; exit 1; }
grep -q "nothing on screen took the key 'Return'" "$ignored/log.txt" || { cat "$ignored/log.txt"; exit 1; }
