#!/usr/bin/env bash
# Builds the skin packer natively (it is not part of the game build) into ${OUT:-build-tools}.
# The game's own skin readers are compiled in (with Wine's headers for the Win32 types they
# name), so that the packer checks its output with the code that will read it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${OUT:-$root/build-tools}
mkdir -p "$out"
g++ -std=c++17 -O2 -Wall -Wextra -Wno-pragma-pack \
  -DNOMINMAX -DWIN32_LEAN_AND_MEAN -DSTRICT \
  -I"$root/src" -I/usr/include/wine/wine/windows -I"$here" \
  "$here/skinpack.cpp" "$here/lzh_encoder.cpp" "$here/skin_archive_writer.cpp" \
  "$root/src/skin/lzh.cpp" "$root/src/skin/skin_reader.cpp" "$root/src/skin/quick_ini.cpp" \
  "$root/src/skin/bitmap_member.cpp" "$root/src/dx/dib_rle.cpp" \
  -o "$out/skinpack"
echo "$out/skinpack"
