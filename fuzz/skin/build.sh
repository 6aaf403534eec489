#!/usr/bin/env bash
# Builds the skin-reader fuzz target natively with clang (libFuzzer, AddressSanitizer and
# UBSan) and fills its seed corpus; with "run", fuzzes it:
#   bash fuzz/skin/build.sh [run [seconds]]
# The readers use no Win32 call; Wine's headers only supply the types the framework's exception
# header names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$root/build-fuzz/skin}
mkdir -p "$out/corpus"

if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo apt-get install -y libclang-rt-14-dev || apt-get install -y libclang-rt-14-dev
fi

clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wno-pragma-pack -DNOMINMAX -DWIN32_LEAN_AND_MEAN -DSTRICT \
  -I"$root/src" -I/usr/include/wine/wine/windows \
  "$here/skin_reader_fuzzer.cpp" \
  "$root/src/skin/lzh.cpp" "$root/src/skin/skin_reader.cpp" "$root/src/skin/quick_ini.cpp" \
  "$root/src/skin/bitmap_member.cpp" "$root/src/dx/dib_rle.cpp" "$root/src/skin/skin_colour.cpp" \
  "$root/src/skin/skin_stream_property.cpp" \
  -o "$out/skin_reader_fuzzer"
echo "built $out/skin_reader_fuzzer"

# Seeds: each file of the seed folder with its mode byte in front (see the target's comment),
# and the game's own packed skin.
seed() { { printf "\\x$(printf %02x "$1")"; cat "$2"; } > "$out/corpus/$3"; }
for file in "$here"/seeds/*; do
  [ -f "$file" ] || continue
  case "$file" in
    *.skn) seed 0 "$file" "$(basename "$file")" ;;
    *.arc) seed 1 "$file" "$(basename "$file")" ;;
    *.ini) seed 2 "$file" "$(basename "$file")" ;;
    *.bmp) seed 3 "$file" "$(basename "$file")" ;;
  esac
done
if [ -f "$root/resources/skins/zelmora.skn" ]; then
  seed 0 "$root/resources/skins/zelmora.skn" zelmora.skn
  seed 4 "$root/resources/skins/zelmora.skinstream" zelmora.skinstream
fi

if [ "${1:-}" = "run" ]; then
  seconds=${2:-600}
  "$out/skin_reader_fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
    -timeout=10 -artifact_prefix="$out/" "$out/corpus"
fi
