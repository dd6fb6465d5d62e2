#!/usr/bin/env bash
# A new player's first level with ads and analytics on the local stand-ins: the banner strip and the
# new-line interstitial (compared with their references), the start-up, level start, guess and level
# end events with their parameters in the analytics JSON lines, the ad requests in the ad network's
# record, no device identifier or profile-field map in the info log; then a premium player gets no
# banner.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
play log.txt ads.scenario --ads-fault none
like_reference ads_interstitial
like_reference ads_banner

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]

def lines(path):
    with open(f"{out}/data/{path}") as f:
        return [json.loads(l) for l in f]

def fail(message):
    print(message)
    sys.exit(1)

events = [r for r in lines("analytics/sondel.jsonl") if r["kind"] == "event"]
def named(name):
    return [r["parameters"] for r in events if r["name"] == name]

loading = named("sdk_loading_event")
if not loading or loading[0]["steps"] != 9: fail(f"start-up event: {loading}")
start = named("custom_level_start")
if len(start) != 1: fail(f"level start: {start}")
start = start[0]
if start["progression01"] != "levelprogress" or not start["progression02"].startswith("0_"): fail(f"level start: {start}")
if start["progression_value"] != '[{"key":"first_attempt","value":1.0}]': fail(f"level start: {start}")
end = named("custom_level_end")
if len(end) != 1 or end[0]["progression02"] != start["progression02"]: fail(f"level end: {end}")
value = json.loads(end[0]["progression_value"])
if [item["key"] for item in value] != ["success_duration", "success_attempt"] or value[0]["value"] <= 0:
    fail(f"level end: {end}")
guesses = named("guess_made")
if [g["guessed_word"] for g in guesses] != ["CRANE", "ANGER", "RANGE"]: fail(f"guesses: {guesses}")
first = guesses[0]
expected = {"level_index": 0, "target_word": "RANGE", "guess_count": 0, "correct_letter_count": 1,
            "wrong_letter_count": 1, "wrong_place_letter_count": 3, "is_correct_guess": False}
if any(first[k] != v for k, v in expected.items()) or "booster_available" not in first: fail(f"guess: {first}")
if not guesses[2]["is_correct_guess"]: fail(f"winning guess: {guesses[2]}")
# Profile fields ride along; device identifiers never do.
if "up.mediation_type" not in first or any(k in first for k in ("up.idfv", "up.idfa")): fail(f"guess: {first}")
impressions = [i["placement"] for i in named("custom_ad_impression")]
if "levelstartinterstitial.newline_interstitial" not in impressions: fail(f"impressions: {impressions}")

network = lines("ads/network.jsonl")
shows = [r["placement"] for r in network if r["kind"] == "show"]
if shows != ["InGameBanner.default", "LevelStartInterstitial.NewLine"]: fail(f"ad requests: {shows}")
if not any(r["kind"] == "close" and r["placement"] == "LevelStartInterstitial.NewLine" for r in network):
    fail("the interstitial never closed")

device = open(f"{out}/data/device_id").read().strip()
firebase = lines("analytics/firebase.jsonl")
if not any(r["kind"] == "user_property" and r["name"] == "idfv" and device in r["value"] for r in firebase):
    fail("no idfv user property")
if not any(r["kind"] == "activate_app" for r in lines("analytics/facebook.jsonl")): fail("facebook never activated")
progressions = [r["status"] for r in lines("analytics/gameanalytics.jsonl") if r["kind"] == "progression"]
if progressions != ["Start", "Complete"]: fail(f"gameanalytics: {progressions}")

log = open(f"{out}/log.txt").read()
if device in log: fail("the device identifier reached the log")
for line in ("Account Id :", "Saved Profile Fields", "Current Profile Fields", "Setting User Properties"):
    if line in log: fail(f"'{line}' reached the info log")
PY

# A premium player: no banner is asked for.
premium="$out/premium"
mkdir -p "$premium/data"
cat >"$premium/data/prefs.json" <<JSON
{"version": 1, "entries": {"KorvelFramework.IsPremium": {"type": "int", "value": 1}}}
JSON
"$pellum" --headless --ads-fault none --log-level info --seconds 4 --data-dir "$premium/data" --cache-dir "$premium/cache" 2>"$premium/log.txt" ||
    { cat "$premium/log.txt"; exit 1; }
# The SDK side started and its placements loaded; nothing was shown.
grep -q "Sdk Initialized" "$premium/log.txt" || { cat "$premium/log.txt"; exit 1; }
grep -q '"kind":"fill","placement":"InGameBanner.default"' "$premium/data/ads/network.jsonl"
if grep -q '"kind":"show"' "$premium/data/ads/network.jsonl"; then
    echo "a premium player was shown an ad"; exit 1
fi
echo "e2e ok"
