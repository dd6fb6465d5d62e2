#!/usr/bin/env bash
# Quitting at any moment of a first start ends cleanly: the game runs a fresh data folder for a
# handful of frame counts spread over the start-up (and over a slow cloud's long waits) and must exit
# 0 every time; under the sanitizers a use of a freed service is a crash.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
run() {
    local name="$1"
    shift
    if ! "$pellum" --headless --log-level info --data-dir "$out/$name/data" --cache-dir "$out/$name/cache" "$@" \
        2>"$out/$name.txt"; then
        echo "FAILED: $name ($*)"
        grep -m5 "ERROR: AddressSanitizer\|SUMMARY\|runtime error" "$out/$name.txt" || tail -20 "$out/$name.txt"
        return 1
    fi
    grep -q "pellum: exiting after" "$out/$name.txt" || { echo "FAILED: $name did not go through the quit path"; return 1; }
}
pids=()
for frames in 40 90 160 260; do
    run "first$frames" --frames "$frames" &
    pids+=($!)
done
for frames in 150 600 1500; do
    run "slow$frames" --frames "$frames" --cloud-fault slow &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit "$status"
