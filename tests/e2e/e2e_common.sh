# Sourced by the e2e scripts, which ctest calls as SCRIPT pellum out compare tests:
#     . "$(dirname "$0")/e2e_common.sh" "$@"
# It sets strict mode and $pellum, $out, $compare, $tests and $data (the game's data folder, under
# $out), and gives the steps every script takes. The output folder is left as it is: fresh_out empties it.
set -euo pipefail
pellum="$1"
out="$2"
compare="${3:-}"
tests="${4:-}"
data="$out/data"
# The log level of the runs below; a script that greps debug lines sets it to debug.
log_level=info

fail() {
    echo "FAILED: $*"
    exit 1
}

# An empty output folder, with the data folder when asked (fresh_out data).
fresh_out() {
    rm -rf "$out"
    mkdir -p "$out${1:+/$1}"
}

# game LOG [pellum options...]: runs the game headless on $data, its log in $out/LOG; shows the log and
# fails when the game fails.
game() {
    local log="$1"
    shift
    "$pellum" --headless --log-level "$log_level" --data-dir "$data" --cache-dir "$out/cache" "$@" 2>"$out/$log" || {
        cat "$out/$log"
        exit 1
    }
}

# play LOG SCENARIO [pellum options...]: plays tests/e2e/SCENARIO, its screenshots in $out; fails
# (showing the log) unless every step passed.
play() {
    local log="$1" scenario="$2"
    shift 2
    game "$log" --scenario "$tests/e2e/$scenario" --output-dir "$out" "$@"
    grep -q "scenario: 0 failure(s)" "$out/$log" || {
        cat "$out/$log"
        exit 1
    }
}

# like_reference NAME [comparer options...]: $out/NAME.png against references/NAME.png.
like_reference() {
    local name="$1"
    shift
    like_reference_of "$name" "$name" "$@"
}

# like_reference_of SHOT NAME [comparer options...]: $out/SHOT.png against references/NAME.png.
like_reference_of() {
    local shot="$1" name="$2"
    shift 2
    "$compare" "$out/$shot.png" "$tests/e2e/references/$name.png" "$out" "$name" "$@"
}

# sql DATABASE QUERY: one query that waits for a lock the game still holds.
sql() { sqlite3 -bail -cmd ".timeout 2000" "$1" "$2"; }

# within FOLDER STEP [ARGS...]: one step (a function above, say) with $out and $data in $out/FOLDER.
within() {
    local folder="$1"
    shift
    (
        out="$out/$folder"
        data="$out/data"
        mkdir -p "$out"
        "$@"
    )
}

# pin_word_seed SEED: a fixed shuffle of the word list in the save file, so a level's word is the same
# from run to run.
pin_word_seed() {
    python3 - "$data/Save.dat" "$1" <<'PY'
import re, sys
path, seed = sys.argv[1], sys.argv[2]
text = open(path).read()
text, n = re.subn(r'("Korvel\.DataService\.TargetWordSeedIndex",\s*"\$v":\s*\{[^{}]*?mscorlib",\s*)-?\d+', r'\g<1>' + seed, text)
assert n == 1, "no word seed in the save file"
open(path, "w").write(text)
PY
}

# move_to_level INDEX: the player's profile at level INDEX in both stores of the local cloud, as
# another device would leave it.
move_to_level() {
    local level="json_set(data, '\$.CurrentLevelIndex', $1)"
    sqlite3 "$data/cloud/server/cloud.db" "UPDATE documents SET data = $level WHERE path LIKE 'users/%'"
    sqlite3 "$data/cloud/device/cache.db" "UPDATE cached_documents SET data = $level WHERE path LIKE 'users/%'"
}
