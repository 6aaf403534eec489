#!/usr/bin/env bash
# Builds the bitmap-reader fuzz target natively with clang (libFuzzer and AddressSanitizer) and,
# with "run", fuzzes it: bash fuzz/dib/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$root/build-fuzz/dib}
mkdir -p "$out/corpus"

clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" \
  "$here/dib_fuzz.cpp" \
  "$root/src/dx/dib_stream_format.cpp" "$root/src/dx/dib_rle.cpp" \
  "$root/src/dx/dib_pixels.cpp" "$root/src/dx/pixel_format.cpp" \
  -o "$out/dib_fuzz"
echo "built $out/dib_fuzz"

# Seeds: a few small valid pictures of every kind, made by the seed script.
python3 "$here/make_seeds.py" "$out/corpus"

if [ "${1:-}" = "run" ]; then
  seconds=${2:-600}
  "$out/dib_fuzz" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" "$out/corpus"
fi
