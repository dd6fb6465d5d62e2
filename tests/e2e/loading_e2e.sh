#!/usr/bin/env bash
# Runs an offline first start headless and compares the half-full loading screen with the reference.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
play log.txt loading.scenario --network off
like_reference loading
