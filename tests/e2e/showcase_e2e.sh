#!/usr/bin/env bash
# Runs the showcase scenario headless and compares its screenshot with the committed reference.
set -euo pipefail
pellum="$1"
out="$2"
compare="$3"
tests="$4"
rm -rf "$out" && mkdir -p "$out"
"$pellum" --headless --scene Showcase --scenario "$tests/e2e/showcase.scenario" --output-dir "$out" \
    --data-dir "$out/data" --cache-dir "$out/cache" 2>"$out/log.txt" || { cat "$out/log.txt"; exit 1; }
grep -q "scenario: 0 failure(s)" "$out/log.txt"
grep -q "/Canvas/Title active" "$out/tree.txt"
"$compare" "$out/showcase.png" "$tests/e2e/references/showcase.png" "$out" showcase
