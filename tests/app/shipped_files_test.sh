#!/usr/bin/env bash
# The play command's data folder: the shipped files (game definition, music, voice) are put in
# place when missing or different from the source tree's; the player's records stay as they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/shipped-files.sh"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
definition=EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-gres.txt
profile=EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-g.txt
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
same() { cmp -s "$1" "$2" || fail "$3"; }

# A folder as a player might have it: a damaged definition, a song cut short, a voice file
# missing, and records of the player's own (one with the name of a shipped file's folder).
mkdir -p "$data/voice" "$data/Screenshots"
head -c 100 "$root/resources/data/$definition" > "$data/$definition"
printf 'garbage' > "$data/song1.ogg"
printf 'profile bytes' > "$data/$profile"
printf 'side settings' > "$data/EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191GNX-ED4O9-5.txt"
printf 'capture' > "$data/Screenshots/S_Quintessa_1.jpg"
printf 'badge' > "$data/hspicture.jpg"
printf 'mine' > "$data/voice/my-own.ogg"
chmod a-w "$data/song1.ogg"  # a read-only copy is replaced all the same

refresh_shipped_files "$data"

same "$root/resources/data/$definition" "$data/$definition" "the damaged definition is replaced"
same "$root/resources/music/song1.ogg" "$data/song1.ogg" "the garbage song is replaced"
for file in "$root"/resources/music/voice/*; do
  same "$file" "$data/voice/$(basename "$file")" "voice file $(basename "$file") is in place"
done
[ "$(cat "$data/$profile")" = "profile bytes" ] || fail "the profile is untouched"
[ "$(cat "$data/EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191GNX-ED4O9-5.txt")" = "side settings" ] || fail "the side settings are untouched"
[ "$(cat "$data/Screenshots/S_Quintessa_1.jpg")" = "capture" ] || fail "the captures are untouched"
[ "$(cat "$data/hspicture.jpg")" = "badge" ] || fail "the badge picture is untouched"
[ "$(cat "$data/voice/my-own.ogg")" = "mine" ] || fail "a file of the player's beside the voice is untouched"

# A folder already up to date is not written again (a copy would carry today's date).
touch -d @1000000000 "$data/$definition"
refresh_shipped_files "$data"
[ "$(stat -c %Y "$data/$definition")" = 1000000000 ] || fail "an unchanged copy is left as it is"

[ "$failures" -eq 0 ] && echo "shipped files: all checks passed"
exit "$failures"
