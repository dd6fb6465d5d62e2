#!/usr/bin/env bash
# Plays the first level headless by tapping keys, in the light, dark and colour-blind themes, and
# compares the board after each row, and once the won level has settled, with its reference. A theme is chosen the way a player's switches
# leave it: the dark-mode preference in prefs.json, the colour-blind switch in the save file.
. "$(dirname "$0")/e2e_common.sh" "$@"

dark_pref() {
    cat >"$1/prefs.json" <<JSON
{"version": 1, "entries": {"Korvel.DataService.IsDarkModeEnabled": {"type": "int", "value": $2}}}
JSON
}

colour_blind_save() {
    cat >"$1/Save.dat" <<'JSON'
{
    "$id": 0,
    "$type": "0|KorvelGames.SaveSystem.SaveService+SaveData, KorvelStandardSetup",
    "comparer": {
        "$id": 1,
        "$type": "1|System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib]], mscorlib"
    },
    "$rlength": 1,
    "$rcontent": [
        {
            "$k": "Korvel.DataService.IsColorBlindModeEnabled",
            "$v": {
                "$id": 2,
                "$type": "2|System.Boolean, mscorlib",
                true
            }
        }
    ]
}
JSON
}

play() {
    local theme="$1" dir="$out/$1"
    rm -rf "$dir" && mkdir -p "$dir/data"
    case "$theme" in
    light) dark_pref "$dir/data" 0 ;;
    dark) dark_pref "$dir/data" 1 ;;
    colorblind) dark_pref "$dir/data" 0 && colour_blind_save "$dir/data" ;;
    esac
    # The ad network fills nothing: no banner in the references.
    "$pellum" --headless --log-level info --scenario "$tests/e2e/level.scenario" --output-dir "$dir" --data-dir "$dir/data" \
        --cache-dir "$dir/cache" --ads-fault no-fill 2>"$dir/log.txt" || { cat "$dir/log.txt"; exit 1; }
    grep -q "scenario: 0 failure(s)" "$dir/log.txt" || { cat "$dir/log.txt"; exit 1; }
    for shot in row1 row2 row3 won; do
        "$compare" "$dir/level_$shot.png" "$tests/e2e/references/level_${theme}_$shot.png" "$dir" \
            "level_${theme}_$shot"
    done
}

fresh_out
for theme in light dark colorblind; do
    play "$theme"
done
