#!/usr/bin/env bash
# The settings popup: its switches act at once and are kept across a restart, the language chooser
# re-reads the visible texts, and the no-internet popup follows the device network. The popup is
# compared in the light and dark themes, in French and after the restart.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out data
cat >"$out/data/prefs.json" <<JSON
{"version": 1, "entries": {"Korvel.DataService.IsDarkModeEnabled": {"type": "int", "value": 0}}}
JSON
for run in settings settings_later; do
    play "$run.txt" "$run.scenario"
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
# The home menu's account panel shows the default nickname, made from a user id that is new every run:
# its few letters take a looser tolerance.
for shot in settings_light settings_dark settings_french no_internet settings_restart; do
    like_reference "$shot" --tolerance 64 0.01
done
echo "e2e ok"
