#!/usr/bin/env bash
# tools/play in a copy of the tree whose setup, cmake and game are stand-ins that record their calls:
# without a display its first line says the game runs offscreen, and it builds the settings tool too.
set -euo pipefail
tests="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/tools" "$work/tree/build/release" "$work/bin"
cp "$tests/../tools/play" "$work/tree/tools/play"
printf '#!/bin/sh\necho "setup ran"\n' >"$work/tree/tools/setup"
printf '#!/bin/sh\necho "cmake $*" >>"%s/calls"\n' "$work" >"$work/bin/cmake"
printf '#!/bin/sh\necho "pellum $*"\n' >"$work/tree/build/release/pellum"
chmod +x "$work/tree/tools/setup" "$work/bin/cmake" "$work/tree/build/release/pellum"
fail() { echo "FAILED: $*"; exit 1; }

out="$(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" "$work/tree/tools/play" --seconds 1)"
first="$(head -n1 <<<"$out")"
grep -q "offscreen" <<<"$first" || fail "first line: $first"
grep -q "^pellum --seconds 1$" <<<"$out" || fail "the game was not started with the arguments: $out"
grep -q -- "--build .* --target pellum pellum-settings" "$work/calls" || fail "builds: $(cat "$work/calls")"

# With a display nothing is said about offscreen.
out="$(DISPLAY=:99 PATH="$work/bin:$PATH" "$work/tree/tools/play")"
if grep -q "offscreen" <<<"$out"; then fail "offscreen named with a display"; fi
echo "ok"
