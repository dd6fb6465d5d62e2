#!/usr/bin/env bash
# Plays the first level in the real SDL window on a virtual X display (Xvfb): real X mouse clicks
# (xdotool) on the on-screen keys, whose places the game dumps; a capture of the window (scrot) after
# each row is compared with the offscreen reference of the same board (level_e2e.sh), shrunk to the
# window's size, with a tolerance for the two renderers. SIGTERM then ends the game through the quit
# path.
. "$(dirname "$0")/e2e_common.sh" "$@"

# Row 3 is typed with X key presses (letters, Return), the others clicked: both reach the board
# through the on-screen keys. PELLUM_WINDOW_KEYS=0 clicks every row.
type_last_row_with_keys="${PELLUM_WINDOW_KEYS:-1}"

fresh_out data
fail() { echo "FAILED: $*"; [ -f "$out/log.txt" ] && tail -30 "$out/log.txt"; exit 1; }
for tool in Xvfb xdotool scrot; do command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup installs it)"; done

# A screen a little taller than the window (half the 1080 x 1920 reference), so the window gets its
# full size; Xvfb picks a free display number and writes it.
Xvfb -displayfd 3 -screen 0 540x1080x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.txt" &
xvfb=$!
game=""
cleanup() {
    [ -n "$game" ] && kill -KILL "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 1 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$out/display")"

# The light theme, as the light references were made.
cat >"$out/data/prefs.json" <<'JSON'
{"version": 1, "entries": {"Korvel.DataService.IsDarkModeEnabled": {"type": "int", "value": 0}}}
JSON
# The X and GL libraries (libdbus, Mesa's driver, unloaded before the leak check) keep a few blocks
# to the end, which LeakSanitizer cannot tell apart; the headless runs keep the leak check.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The ad network fills nothing: no banner or new-line interstitial over the compared level.
python3 -c 'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
    "$pellum" --render window --audio null --log-level info --seconds 300 --scenario "$tests/e2e/window.scenario" \
    --output-dir "$out" --data-dir "$out/data" --cache-dir "$out/cache" --ads-fault no-fill 2>"$out/log.txt" &
game=$!

for _ in $(seq 1 1200); do
    [ -s "$out/keys.txt" ] && break
    kill -0 "$game" 2>/dev/null || fail "the game ended before the level was up"
    sleep 0.1
done
[ -s "$out/keys.txt" ] || fail "the level did not come up"
grep -q "Render: window 540x960 pixels" "$out/log.txt" || fail "not a 540x960 window"
window=$(xdotool search --sync --onlyvisible --name '^Pellum$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT

# The window point of a key's centre, from its rect in the dump (screen pixels, y up).
key_point() {
    awk -v path="/LevelScene/LevelCanvas/KeyboardArea/Keyboard/$1" -v h="$HEIGHT" '
        $1 == path && match($0, /rect=\([-0-9.]+,[-0-9.]+ [0-9.]+x[0-9.]+\)/) {
            split(substr($0, RSTART + 6, RLENGTH - 7), p, /[, x]/)
            printf "%d %d\n", p[1] + p[3] / 2, h - (p[2] + p[4] / 2)
            found = 1; exit
        }
        END { if (!found) exit 1 }' "$out/keys.txt" || fail "no key $1 in the dump"
}
row_of() {
    case "$1" in
    [QWERTYUIOP]) echo KeyboardRow0 ;;
    [ASDFGHJKL]) echo KeyboardRow1 ;;
    *) echo KeyboardRow2 ;;
    esac
}
click() {
    local point
    point=$(key_point "$1")
    # A press and a release a few frames apart, as a finger's tap.
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $point
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.2
}
# Waits until two captures a moment apart are the same picture (the row's flips are over).
capture_settled() {
    local file="$1" previous="$out/previous.png"
    for _ in $(seq 1 60); do
        scrot -o -a "$X,$Y,$WIDTH,$HEIGHT" "$previous"
        sleep 0.5
        scrot -o -a "$X,$Y,$WIDTH,$HEIGHT" "$file"
        cmp -s "$previous" "$file" && return 0
    done
    fail "the window never settled for $file"
}
click_row() {
    local word="$1" letter i
    for ((i = 0; i < ${#word}; i++)); do
        letter="${word:i:1}"
        click "$(row_of "$letter")/$letter"
    done
    click KeyboardRow3/EnterKey
}
type_row() {
    xdotool windowfocus --sync "$window"
    xdotool type --delay 200 "$1"
    xdotool key Return
}
# Once the window has settled: row 1, row 2, and the won level (the last row's flips and the target
# row's widening over).
check() {
    capture_settled "$out/window_$1.png"
    "$compare" "$out/window_$1.png" "$tests/e2e/references/level_light_$1.png" "$out" "window_$1" \
        --fit-reference --tolerance 48 0.03 || fail "$1 differs from the offscreen reference"
}

sleep 1
click_row CRANE
check row1
click_row ANGER
check row2
if [ "$type_last_row_with_keys" = 1 ]; then type_row RANGE; else click_row RANGE; fi
# The success popup takes a few seconds to count the cups in and pop its buttons.
sleep 6
check won

kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""
[ "$status" = 0 ] || fail "the game exited $status after SIGTERM"
grep -q "pellum: SIGTERM received; quitting" "$out/log.txt" || fail "the signal was not noted"
grep -q "scenario: 0 failure(s)" "$out/log.txt" || fail "the scenario failed"
echo "e2e ok"
