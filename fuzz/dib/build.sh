#!/usr/bin/env bash
# Builds the bitmap-reader fuzz target natively with clang (libFuzzer, AddressSanitizer and
# UBSan) and, with "run", fuzzes it: bash fuzz/dib/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup dib libwine-dev

# The skin reader's error class comes from the framework's exception header, which takes its
# types from Wine's headers; no Win32 call is made.
clang++ "${FUZZ_FLAGS[@]}" "${FUZZ_WIN32_TYPES[@]}" -I"$root/src" \
  "$here/dib_fuzz.cpp" \
  "$root/src/dx/dib_stream_format.cpp" "$root/src/dx/dib_rle.cpp" \
  "$root/src/dx/dib_pixels.cpp" "$root/src/dx/pixel_format.cpp" \
  "$root/src/framework/dib_layout.cpp" "$root/src/skin/bitmap_member.cpp" \
  -o "$out/dib_fuzz"
echo "built $out/dib_fuzz"

# Seeds: a few small valid pictures of every kind, made by the seed script.
python3 "$here/make_seeds.py" "$out/corpus"

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/dib_fuzz" 4096 "${2:-600}"
fi
