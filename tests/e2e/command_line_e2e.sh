#!/usr/bin/env bash
# The command line refuses what it cannot run, saying why, with a non-zero exit and before anything
# starts: numbers that are not numbers, scenes that do not exist or cannot start on their own, and a
# scenario that does not parse (which leaves no data folder behind).
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
refused() {
    local expected="$1"
    shift
    if "$pellum" --headless --data-dir "$out/data" --cache-dir "$out/cache" "$@" >"$out/said.txt" 2>&1; then
        fail "accepted: $*"
    fi
    grep -qF -- "$expected" "$out/said.txt" || { cat "$out/said.txt"; fail "for $*: expected '$expected'"; }
}
refused "--frames: must be a whole number of frames ≥ 0, not 'abc'" --frames abc
refused "--frames: must be a whole number of frames ≥ 0, not '-1'" --frames -1
refused "--seconds: must be a number of seconds ≥ 0, not 'soon'" --seconds soon
refused "--scene: unknown scene 'Nope' (scenes to start in: LoadingScene, Showcase)" --scene Nope --frames 1
refused "--scene: GameScene cannot start on its own" --scene GameScene --frames 1
refused "--scene: LevelScene cannot start on its own" --scene LevelScene --frames 1
refused "--log-level: must be debug, info, warning or error, not 'loud'" --log-level loud
printf 'wait 1\ntap-at 1\n' >"$out/bad.scenario"
refused "scenario line 2: 'tap-at' takes 2 argument(s)" --scenario "$out/bad.scenario"
[ ! -e "$out/data" ] || fail "a refused run made the data folder"
# What the README lists runs.
"$pellum" --headless --frames 3 --scene Showcase --data-dir "$out/data" --cache-dir "$out/cache" 2>/dev/null ||
    fail "the showcase scene did not run"
echo "e2e ok"
