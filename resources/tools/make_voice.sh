#!/bin/sh
# The spoken call-outs, made with espeak-ng and encoded as Ogg Vorbis:
# resources/music/voice/*.ogg (roulette numbers, "wow", "new high score")
# and resources/music/hs-accepted.ogg (played from the data folder itself).
#
#   sh make_voice.sh [resources-dir]
#
# Each phrase is trimmed of leading and trailing silence (so that "twenty"
# followed 420 ms later by a unit word sounds like one number), normalised to
# -1 dBFS and faded in and out over a few milliseconds.
# sox runs with -R so that its dither is seeded and every run gives the same files.
set -eu

RES=${1:-$(cd "$(dirname "$0")/.." && pwd)}
OUT="$RES/music"
mkdir -p "$OUT/voice"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

VOICE=en-us+m3
serial=7000

say() {  # say FILE SPEED PITCH TEXT
    file=$1 speed=$2 pitch=$3 text=$4
    espeak-ng -v "$VOICE" -s "$speed" -p "$pitch" -a 170 -w "$TMP/raw.wav" "$text"
    sox -R "$TMP/raw.wav" "$TMP/cut.wav" \
        silence 1 0.01 -42d reverse silence 1 0.01 -42d reverse
    sox -R "$TMP/cut.wav" "$TMP/trim.wav" gain -n -1 fade t 0.008 -0 0.03 pad 0.02 0.04
    serial=$((serial + 1))
    oggenc -Q -q 3 -s "$serial" -o "$file" "$TMP/trim.wav"
}

set -- zero one two three four five six seven eight nine ten eleven twelve thirteen \
       fourteen fifteen sixteen seventeen eighteen nineteen
for w in "$@"; do
    say "$OUT/voice/$w.ogg" 165 48 "$w"
done
# the tens also lead into a unit word 420 ms later: keep them shorter than that
say "$OUT/voice/twenty.ogg" 210 48 "twenty"
say "$OUT/voice/thirty.ogg" 210 48 "thirty"
say "$OUT/voice/doublezero.ogg" 160 48 "double zero"
say "$OUT/voice/wow.ogg" 130 75 "Wow!"
say "$OUT/voice/newhighscore.ogg" 140 60 "New high score!"
say "$OUT/hs-accepted.ogg" 150 55 "High score accepted!"
