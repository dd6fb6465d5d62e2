#!/usr/bin/env bash
# One data folder at a fixed date: the first start wins the tutorial level (the player gets a profile
# and a league room); the second walks the account screens (name popup, login popup with the Google
# stand-in, sign-out, Facebook friends, share, push topics) and erases the player, after which the game starts anew as a new player.
# The name and login popups are compared with their references; the rest is checked in the log and
# the data folder.
. "$(dirname "$0")/e2e_common.sh" "$@"
date="2027-03-10T09:30:00Z"
fresh_out data
run() { play "$1.log" "$@" --date "$date"; }
fail() { echo "$1"; cat "$out/social_account.scenario.log"; exit 1; }
count() { grep -c "$1" "$out/social_account.scenario.log" || true; }
run leagues_first.scenario
run social_account.scenario
log="$out/social_account.scenario.log"

# The name: the refused one reaches nothing, the good one the profile and the league room.
[ "$(count 'Player name: the name was refused')" = 1 ] || fail "the bad name was not refused once"
grep -q 'LeaderboardCellViewCurrentUser_[0-9]*/Name .*text="Wordsmith"' "$out/leaderboard.txt" \
    || fail "the leaderboard does not show the new name"
# Signing in pays the account reward once, although the player signs in twice.
[ "$(count 'Google Auth: User signed in successfully')" = 2 ] || fail "two Google sign-ins expected"
[ "$(count '"placement":"login_popup"')" = 1 ] || fail "the account reward was not paid exactly once"
# Sharing hands on the text and the picture; the first share alone is rewarded.
[ "$(count 'Share result: Shared, selected app: clipboard')" = 2 ] || fail "two shares expected"
[ "$(count '"placement":"share_button"')" = 1 ] || fail "the share reward was not paid exactly once"
grep -q "Played: 1" "$out/data/shared/shared text.txt" || fail "the shared text lacks the statistics"
head -c 8 "$out/data/shared/shared img.png" | grep -q PNG || fail "the shared picture is no PNG"
# The home menu renews the push topics on a first start; friends come once Facebook is logged in.
for line in "subscribed to version topic" "subscribed to leaderboard topic" "subscribed to CurrentLocaleCode topic {en} topic" \
    "Received a new message from: scenario-backend" "Friends: 3 Facebook friends play"; do
    grep -qF "$line" "$log" || fail "missing: $line"
done
# The erasure: cloud first, then the account, then this device; then a new player.
order=$(grep -o 'Erasure: the [a-z ]* \(is\|are\) deleted' "$log" | tr '\n' '|')
[ "$order" = "Erasure: the profile document is deleted|Erasure: the league room record is deleted|Erasure: the account is deleted|Erasure: the save file and the preferences are deleted|" ] \
    || fail "erasure steps out of order: $order"
old=$(grep -o 'Deleting account: [A-Za-z0-9]*' "$log" | head -1 | cut -d' ' -f3)
[ -n "$old" ] || fail "no erased account in the log"
if grep -rl "$old" "$out/data" >/dev/null 2>&1; then
    fail "the erased player $old is still in: $(grep -rl "$old" "$out/data" | tr '\n' ' ')"
fi
if grep -rl "Wordsmith" "$out/data" >/dev/null 2>&1; then
    fail "the erased player's name is still in: $(grep -rl Wordsmith "$out/data" | tr '\n' ' ')"
fi
for shot in name_popup login_popup; do
    like_reference_of "$shot" "social_$shot" --tolerance 64 0.01
done
echo "e2e ok"
