#!/usr/bin/env bash
# Without network the game still reaches its game scene within the loader's limits: on a first start
# as a guest, and on a later start as the signed-in player from this device's copies of the profile
# and the level set. Turning the network back on (a scenario line) brings the background retries home.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
device="$out/data/cloud/device/cache.db"
run() {
    local name="$1"
    shift
    "$pellum" --headless --log-level info --data-dir "$out/data" --cache-dir "$out/cache" "$@" 2>"$out/$name.txt" ||
        { cat "$out/$name.txt"; exit 1; }
}
# The game time of the scenario line after "wait-for GameCanvas": when the game scene was up.
scene_time() { awk '/wait-for GameCanvas/ { seen = 1; next } seen && match($0, /\[t=[0-9.]+s/) { print substr($0, RSTART + 3, RLENGTH - 4); exit }' "$1"; }
within() { python3 -c "import sys; sys.exit(0 if float('$1' or 'inf') <= float('$2') else 1)"; }

# 1. First start, offline: a guest; the level-set read fails and retries until the network is back.
run first --network off --scenario "$tests/e2e/cloud_offline_first.scenario"
grep -q "scenario: 0 failure(s)" "$out/first.txt" || fail "the first offline start did not reach the game scene"
grep -q "GameLoaderService: Anonymous login failed, continuing as guest." "$out/first.txt" || fail "not a guest"
# The shipped configuration decides as a fetched one would: a new player goes straight to the board.
grep -q "No local cache data found, using the shipped configuration" "$out/first.txt" || fail "not the shipped configuration"
grep -q "Active scene is: LevelScene" "$out/first.txt" || fail "the first offline start stopped short of the board"
opened=$(scene_time "$out/first.txt")
within "$opened" 20 || fail "the game scene opened only at t=$opened s"
grep -q "CallBack Started." "$out/first.txt" || fail "no background retry"
grep -q "CallBack Completed Successfully." "$out/first.txt" || fail "the retry did not succeed once online"
grep -q "\[LocalCloud\] the network is on" "$out/first.txt" || fail "the cloud did not see the network"

# 2. Online: the guest gets an anonymous account; the level set reaches the cache.
run online --seconds 15
grep -q "GameLoaderService: User logged in first time with Id:" "$out/online.txt" || fail "no sign-in online"
uid=$(sqlite3 -bail -cmd ".timeout 2000" "$device" "SELECT uid FROM signed_in")
[ -n "$uid" ] || fail "nobody signed in on this device"

# 3. A later start, offline: the same player, the profile from the device, the level set from the cache.
run later --network off --scenario "$tests/e2e/cloud_offline_later.scenario"
grep -q "scenario: 0 failure(s)" "$out/later.txt" || fail "the later offline start did not reach the game scene"
grep -q "GameLoaderService: User already logged in with Id: $uid." "$out/later.txt" || fail "not the same player"
grep -q "the profile comes from this device's copy" "$out/later.txt" || fail "the profile not from the device"
grep -q "Data Retrieved from Cache" "$out/later.txt" || fail "the level set not from the cache"
opened=$(scene_time "$out/later.txt")
within "$opened" 20 || fail "the game scene opened only at t=$opened s"
echo "e2e ok"
