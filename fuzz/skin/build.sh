#!/usr/bin/env bash
# Builds the skin-reader fuzz target natively with clang (libFuzzer, AddressSanitizer and
# UBSan) and fills its seed corpus; with "run", fuzzes it:
#   bash fuzz/skin/build.sh [run [seconds]]
# The readers use no Win32 call; Wine's headers only supply the types the framework's exception
# header names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup skin libwine-dev

clang++ "${FUZZ_FLAGS[@]}" "${FUZZ_WIN32_TYPES[@]}" -I"$root/src" \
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
  fuzz_run "$out/skin_reader_fuzzer" 65536 "${2:-600}"
fi
