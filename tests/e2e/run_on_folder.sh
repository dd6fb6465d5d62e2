#!/usr/bin/env bash
# Runs pellum headless on a scenario of tests/e2e against a data folder kept between runs, at a
# fixed date; fails (showing the log) unless every step passed. The log is out/SCENARIO.log.
# Usage: run_on_folder.sh pellum out tests date scenario [args...]
set -euo pipefail
pellum="$1" out="$2" tests="$3" date="$4" scenario="$5"
shift 5
mkdir -p "$out/data"
"$pellum" --headless --log-level info --date "$date" --scenario "$tests/e2e/$scenario" --output-dir "$out" \
    --data-dir "$out/data" --cache-dir "$out/cache" "$@" 2>"$out/$scenario.log" || {
    cat "$out/$scenario.log"
    exit 1
}
grep -q "scenario: 0 failure(s)" "$out/$scenario.log" || { cat "$out/$scenario.log"; exit 1; }
