#!/usr/bin/env bash
# The privacy start-up of a new player, headless, in three starts on one data folder. The first asks the
# terms (reading them brings the dialog back), the age (its privacy button opens the privacy page, with
# the session kept out of the query) and the TCF consent before the game; leaving the game plans the
# reminders and a day later the first one is delivered. The second start asks nothing. Before the third
# the backend schedules an erasure: the dialog names its day and closing it cancels the erasure.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
export TZ=UTC # the erasure dialog names its day in local time

# run NAME: the scenario privacy_NAME with a new player who is asked for everything
run() { play "$1.txt" "privacy_$1.scenario" --consents ask; }
expect_log() { grep -qF -- "$2" "$out/$1.txt" || fail "the $1 run does not log: $2"; }
refuse_log() { ! grep -qF -- "$2" "$out/$1.txt" || fail "the $1 run logs: $2"; }

run first
# The loading text behind the dialogs turns with the time the backend takes: a small share may differ.
for shot in terms age tcf; do
    like_reference "privacy_$shot" --tolerance 8 0.02
done
# The steps in their order, each timed, and the loading screen waits for them.
python3 - "$out/first.txt" <<'PY'
import sys
log = open(sys.argv[1]).read()
steps = ["Consents service initialized successfully", "Erasure service initialized successfully",
         "Terms service initialized successfully", "FEV service initialized successfully",
         "PSA service initialized successfully", "ATT service initialized successfully with status: Authorized",
         "TCF service initialized successfully", "Privacy service initialization completed"]
at = [log.find(s) for s in steps]
assert -1 not in at, [s for s, a in zip(steps, at) if a == -1]
assert at == sorted(at), "the privacy steps ran out of order"
for name in ["ConsentsService", "ErasureService", "TermsService", "FevService", "PsaService", "AttService",
             "HandleShowTcf"]:
    assert (name + " took ") in log, name + " was not timed"
assert log.find("Privacy service initialization completed") < log.find("sondel_privacy-Load Initialization Duration")
PY
expect_log first "path /legal/terms.html, no query"
expect_log first "Update answer: (tos: Yes)."
expect_log first "Set player age to 16."
expect_log first "Privacy page opened successfully"
expect_log first "path /privacyweb/index.html, query keys appId,locale"
refuse_log first "token="
expect_log first "Showing TCF onboarding consent dialog."
expect_log first "Successfully uploaded TCF consents backup to Sondel backend."
# The reminders reached the device's notification service and the first was delivered at its time.
python3 - "$data/notifications/notifications.json" <<'PY'
import json, sys
records = json.load(open(sys.argv[1]))["notifications"]
assert records, "no notification was scheduled"
delivered = [r for r in records if r["state"] == "delivered"]
assert delivered, "no notification was delivered: %s" % [r["state"] for r in records]
for r in delivered:
    assert r["deliveredAtMs"] >= r["fireTimeMs"], r
PY

run again # a dialog would hold the game back and fail the scenario
refuse_log again "Update answer: (tos: Yes)."
refuse_log again "Set player age"
refuse_log again "Showing TCF onboarding consent dialog."
expect_log again "Privacy service initialization completed"

db="$data/backend/sondel/sondel-privacy.db"
player=$(sqlite3 "$db" "SELECT DISTINCT player_id FROM consent_answers LIMIT 1")
[ -n "$player" ] || fail "the backend keeps no player"
# A fixed day (1 March 2035, 09:30 UTC) keeps the dialog's text the same from run to run.
now=$(($(date +%s) * 1000))
sqlite3 "$db" "INSERT INTO erasures(player_id, state, created, modified, scheduled)
               VALUES('$player', 'SCHEDULED', $now, $now, 2056354200000)"
run erasure
like_reference privacy_erasure --tolerance 8 0.02
expect_log erasure "Erasure cancelled"
[ "$(sqlite3 "$db" "SELECT COUNT(*) FROM erasures")" = 0 ] || fail "the erasure was not cancelled"
echo "e2e ok"
