#!/usr/bin/env bash
# Builds the JPEG (badge picture) fuzz target natively with clang (libFuzzer, AddressSanitizer
# and UBSan) against the system's libjpeg and seeds it with small pictures of each kind;
# with "run", fuzzes it:
#   bash fuzz/badge_jpeg/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup badge_jpeg libjpeg-dev

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/badge_jpeg_fuzzer.cpp" "$root/src/native/jpeg_codec.cpp" \
  -ljpeg -o "$out/badge_jpeg_fuzzer"
echo "built $out/badge_jpeg_fuzzer"

# Seeds: small baseline, progressive, grey-scale, subsampled and CMYK pictures, written by a small
# program with libjpeg itself, a progressive picture of more empty scans than the reader takes,
# and a slice of the game's own backdrop picture (the whole picture where no ImageMagick is there
# to cut it).
clang++ -std=c++17 -O1 -I"$root/tests/support" "$here/make_seeds.cpp" -ljpeg -o "$out/make_seeds"
"$out/make_seeds" "$out/corpus"
backdrop="$root/resources/pictures/screen/GameBG.jpg"
if convert -version 2>/dev/null | grep -q ImageMagick &&
   convert "$backdrop" -crop 64x48+300+200 +repage "$out/corpus/backdrop_slice.jpg"; then
  :
else
  cp "$backdrop" "$out/corpus/"
fi

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/badge_jpeg_fuzzer" 8192 "${2:-600}"
fi
