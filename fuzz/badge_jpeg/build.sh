#!/usr/bin/env bash
# Builds the JPEG (badge picture) fuzz target natively with clang (libFuzzer, AddressSanitizer
# and UBSan) against the system's libjpeg and seeds it with small pictures of each kind;
# with "run", fuzzes it:
#   bash fuzz/badge_jpeg/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup badge_jpeg

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/badge_jpeg_fuzzer.cpp" "$root/src/native/jpeg_codec.cpp" \
  -ljpeg -o "$out/badge_jpeg_fuzzer"
echo "built $out/badge_jpeg_fuzzer"

# Seeds: small baseline, progressive, grey-scale and subsampled pictures (made with ImageMagick
# when it is there), and a slice of the game's own backdrop picture.
if command -v convert >/dev/null 2>&1; then
  convert -size 16x12 gradient:red-blue -quality 60 "$out/corpus/baseline.jpg"
  convert -size 16x12 gradient:red-blue -interlace Plane "$out/corpus/progressive.jpg"
  convert -size 9x7 gradient: -colorspace Gray "$out/corpus/grey.jpg"
  convert -size 17x5 plasma:fractal -seed 7 -sampling-factor 2x2 "$out/corpus/subsampled.jpg"
  convert -size 8x8 xc:teal -colorspace CMYK "$out/corpus/cmyk.jpg"
  convert "$root/resources/pictures/screen/GameBG.jpg" -crop 64x48+300+200 +repage "$out/corpus/backdrop_slice.jpg"
else
  cp "$root/resources/pictures/screen/GameBG.jpg" "$out/corpus/"
fi

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/badge_jpeg_fuzzer" 8192 "${2:-600}"
fi
