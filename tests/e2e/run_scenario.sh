#!/usr/bin/env bash
# Runs one scenario headless on a fresh data folder: run_scenario.sh PELLUM SCENARIO OUTDIR
set -euo pipefail
pellum="$1"
scenario="$2"
out="$3"
rm -rf "$out" && mkdir -p "$out"
cd "$(dirname "$scenario")"
exec "$pellum" --headless --scenario "$scenario" --data-dir "$out/data" --cache-dir "$out/cache" --output-dir "$out"
