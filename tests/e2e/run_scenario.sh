#!/usr/bin/env bash
# Shared by the scenario e2e tests: runs pellum headless on a scenario with a fresh data folder and
# fails unless every step of the scenario passed. Usage: run_scenario.sh pellum out scenario [args...]
set -euo pipefail
pellum="$1"
out="$2"
scenario="$3"
shift 3
rm -rf "$out" && mkdir -p "$out"
"$pellum" --headless --log-level info --scenario "$scenario" --output-dir "$out" --data-dir "$out/data" \
    --cache-dir "$out/cache" "$@" 2>"$out/log.txt" || { cat "$out/log.txt"; exit 1; }
grep -q "scenario: 0 failure(s)" "$out/log.txt"
