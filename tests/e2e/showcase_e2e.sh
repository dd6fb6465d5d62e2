#!/usr/bin/env bash
# Runs the showcase scenario headless and compares its screenshot with the committed reference.
set -euo pipefail
out="$2"
tests="$4"
"$tests/e2e/run_scenario.sh" "$1" "$out" "$tests/e2e/showcase.scenario" --scene Showcase
grep -q "/Canvas/Title active" "$out/tree.txt"
"$3" "$out/showcase.png" "$tests/e2e/references/showcase.png" "$out" showcase
