#!/usr/bin/env bash
# SIGTERM and SIGINT end a run the way closing the window does, in the headless and the offscreen
# mode alike: the quit path runs (the save file is written on the way out) and the game exits 0.
# (The window mode's signal is part of window_e2e.sh.)
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out

run_until_signal() {
    local name="$1" signal="$2"
    shift 2
    local dir="$out/$name"
    mkdir -p "$dir"
    # A script's background commands start with SIGINT ignored (and the game keeps an ignored signal
    # ignored); the game is started as from a terminal, with the default.
    python3 -c 'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
        "$pellum" --log-level info --audio null --data-dir "$dir/data" --cache-dir "$dir/cache" "$@" 2>"$dir/log.txt" &
    local pid=$!
    # Up to the game scene, whose services save at quit.
    for _ in $(seq 1 600); do
        grep -q "Active scene is: GameScene" "$dir/log.txt" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || { cat "$dir/log.txt"; fail "$name ended on its own"; }
        sleep 0.1
    done
    grep -q "Active scene is: GameScene" "$dir/log.txt" || { kill -KILL "$pid"; fail "$name never reached the game scene"; }
    [ -f "$dir/data/Save.dat" ] || { kill -KILL "$pid"; fail "$name has no save file yet"; }
    touch -d "2000-01-01" "$dir/data/Save.dat"
    kill "-$signal" "$pid"
    local status=0
    wait "$pid" || status=$?
    [ "$status" = 0 ] || { tail -30 "$dir/log.txt"; fail "$name exited $status after SIG$signal"; }
    grep -q "pellum: SIG$signal received; quitting" "$dir/log.txt" || fail "$name: the signal was not noted"
    grep -q "pellum: exiting after" "$dir/log.txt" || fail "$name: not through the quit path"
    [ "$(date -r "$dir/data/Save.dat" +%Y)" != 2000 ] || fail "$name: the save file was not written at quit"
}

run_until_signal headless TERM --headless &
a=$!
run_until_signal offscreen INT --render offscreen &
b=$!
wait "$a"
wait "$b"
echo "e2e ok"
