#!/usr/bin/env bash
# Runs the showcase scenario headless and compares its screenshot with the committed reference.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
play log.txt showcase.scenario --scene Showcase
grep -q "/Canvas/Title active" "$out/tree.txt"
like_reference showcase
