#!/usr/bin/env bash
# Builds the music-reader fuzz target (the decoder, and the audio library's loop over it) natively
# with clang (libFuzzer, AddressSanitizer and UBSan) against the system's libvorbisfile and seeds
# it with the game's own small music and voice files; with "run", fuzzes it:
#   bash fuzz/music/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup music libvorbis-dev

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/music_fuzzer.cpp" "$root/src/native/ogg_decoder.cpp" "$root/src/game/audio/stream_sound.cpp" \
  -lvorbisfile -lvorbis -logg -o "$out/music_fuzzer"
echo "built $out/music_fuzzer"

# Seeds: the game's music and voice files of up to 16 KiB (inputs are kept that small so that
# each is played through its loop quickly), the decoder tests' files (a tone and damaged files),
# and two voice files chained one after the other.
for file in "$root"/resources/music/*.ogg "$root"/resources/music/voice/*.ogg "$root"/tests/native/fixtures/*.ogg; do
  [ "$(stat -c %s "$file")" -le 16384 ] && cp "$file" "$out/corpus/"
done
cat "$root/resources/music/voice/seven.ogg" "$root/resources/music/voice/fifteen.ogg" >"$out/corpus/chained.ogg"

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/music_fuzzer" 16384 "${2:-600}"
fi
