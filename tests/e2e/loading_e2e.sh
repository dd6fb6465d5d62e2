#!/usr/bin/env bash
# Runs an offline first start headless and compares the half-full loading screen with the reference.
set -euo pipefail
out="$2"
tests="$4"
"$tests/e2e/run_scenario.sh" "$1" "$out" "$tests/e2e/loading.scenario" --network off
"$3" "$out/loading.png" "$tests/e2e/references/loading.png" "$out" loading
