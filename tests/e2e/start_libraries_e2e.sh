#!/usr/bin/env bash
# The libraries a run maps: with silent audio and no desktop session a run never loads SDL_mixer (and
# its codecs) or libnotify (and the GLib stack); a run that opens a real audio device loads SDL_mixer
# then and plays through it.
set -euo pipefail
pellum="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out"
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p "$XDG_RUNTIME_DIR"

loaded() { # the libraries the loader opened in the run logged under prefix $1
  cat "$1".* | sed -n 's/.*file=\([^ ]*\) \[.*\];  needed by.*/\1/p; s/.*file=\([^ ]*\) \[.*\];  dynamically loaded by.*/\1/p' | sort -u
}

LD_DEBUG=files LD_DEBUG_OUTPUT="$out/silent" \
  "$pellum" --headless --log-level info --seconds 2 --data-dir "$out/data" --cache-dir "$out/cache" 2>"$out/silent-log.txt"
grep -q "exiting after 120 frames" "$out/silent-log.txt"
loaded "$out/silent" >"$out/silent-libs.txt"
grep -q "libSDL2-2.0" "$out/silent-libs.txt" # the log above is read right
if grep -E "libSDL2_mixer|libfluidsynth|libnotify|libgdk_pixbuf" "$out/silent-libs.txt"; then
  echo "a silent run loaded the libraries above"; exit 1
fi

# SDL's dummy driver stands in for a sound card.
SDL_AUDIODRIVER=dummy LD_DEBUG=files LD_DEBUG_OUTPUT="$out/sound" \
  "$pellum" --headless --audio sdl --log-level info --seconds 2 --data-dir "$out/data" --cache-dir "$out/cache" \
  2>"$out/sound-log.txt"
grep -q 'Audio: SDL mixer on "dummy"' "$out/sound-log.txt"
loaded "$out/sound" | grep -q "libSDL2_mixer"
echo "e2e ok"
