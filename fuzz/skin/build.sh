#!/usr/bin/env bash
# Builds the skin-reader fuzzer natively with clang (libFuzzer + AddressSanitizer + UBSan) into
# ${OUT:-build-fuzz}/skin_reader_fuzzer, and fills a seed corpus beside it.
# Run:  build-fuzz/skin_reader_fuzzer -max_total_time=600 build-fuzz/skin_corpus
# The readers use no Win32 call; Wine's headers supply the framework's types.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${OUT:-$root/build-fuzz}
mkdir -p "$out/skin_corpus"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wno-pragma-pack -DNOMINMAX -DWIN32_LEAN_AND_MEAN -DSTRICT \
  -I"$root/src" -I/usr/include/wine/wine/windows \
  "$here/skin_reader_fuzzer.cpp" \
  "$root/src/skin/lzh.cpp" "$root/src/skin/skin_reader.cpp" "$root/src/skin/quick_ini.cpp" \
  "$root/src/skin/bitmap_member.cpp" "$root/src/skin/skin_colour.cpp" \
  -o "$out/skin_reader_fuzzer"

# Seeds: each file of the seed folder with its mode byte in front.
seed() { { printf "\\x$(printf %02x "$1")"; cat "$2"; } > "$out/skin_corpus/$3"; }
for file in "$here"/seeds/*; do
  [ -f "$file" ] || continue
  case "$file" in
    *.skn) seed 0 "$file" "$(basename "$file")" ;;
    *.arc) seed 1 "$file" "$(basename "$file")" ;;
    *.ini) seed 2 "$file" "$(basename "$file")" ;;
    *.bmp) seed 3 "$file" "$(basename "$file")" ;;
  esac
done
[ -f "$root/resources/skins/zelmora.skn" ] && seed 0 "$root/resources/skins/zelmora.skn" zelmora.skn
echo "$out/skin_reader_fuzzer"
