#!/usr/bin/env bash
# The settings popup: its switches act at once and are kept across a restart, the language chooser
# re-reads the visible texts, and the no-internet popup follows the device network. The popup is
# compared in the light and dark themes, in French and after the restart.
set -euo pipefail
pellum="$1"
out="$2"
compare="$3"
# The home menu's account panel shows the default nickname, made from a user id that is new every run:
# its few letters take a looser tolerance.
tests="$4"
rm -rf "$out" && mkdir -p "$out/data"
cat >"$out/data/prefs.json" <<JSON
{"version": 1, "entries": {"Korvel.DataService.IsDarkModeEnabled": {"type": "int", "value": 0}}}
JSON
for run in settings settings_later; do
    "$pellum" --headless --log-level info --scenario "$tests/e2e/$run.scenario" --output-dir "$out" \
        --data-dir "$out/data" --cache-dir "$out/cache" 2>"$out/$run.txt" || { cat "$out/$run.txt"; exit 1; }
    grep -q "scenario: 0 failure(s)" "$out/$run.txt" || { cat "$out/$run.txt"; exit 1; }
done
# The popup came with the network off and went by itself once it was back.
grep -q "NoInternetWatcher: the network is off" "$out/settings.txt"
grep -q "NoInternetPopup: the network is back; closing" "$out/settings.txt"
if grep -q "NoInternetPopup" "$out/online.txt"; then echo "FAILED: the no-internet popup stayed"; exit 1; fi
# The switches are where the game keeps them.
python3 - "$out/data" <<'PY'
import json, re, sys
folder = sys.argv[1]
prefs = json.load(open(folder + "/prefs.json"))["entries"]
assert prefs["Korvel.DataService.IsDarkModeEnabled"]["value"] == 1, prefs["Korvel.DataService.IsDarkModeEnabled"]
assert prefs["Lang"]["value"] == "fr", prefs.get("Lang")
save = open(folder + "/Save.dat").read()
for key, value in [("Korvel.SoundService.IsSoundEnabled", "false"), ("Korvel.MusicService.IsMusicEnabled", "false"),
                   ("Korvel.DataService.IsColorBlindModeEnabled", "true")]:
    found = re.search(r'"\$k":\s*"' + re.escape(key) + r'",\s*"\$v":\s*\{[^}]*?(true|false)', save, re.S)
    assert found and found.group(1) == value, (key, found and found.group(1))
PY
for shot in settings_light settings_dark settings_french no_internet settings_restart; do
    "$compare" "$out/$shot.png" "$tests/e2e/references/$shot.png" "$out" "$shot" \
        --tolerance 64 0.01
done
echo "e2e ok"
