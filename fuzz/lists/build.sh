#!/usr/bin/env bash
# Builds the resource-list stream fuzz target natively with clang (libFuzzer, AddressSanitizer and
# UBSan) and fills its seed corpus; with "run", fuzzes it:
#   bash fuzz/lists/build.sh [run [seconds]]
# The readers make no Win32 call; Wine's headers only supply the types the framework's exception
# header names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup lists libwine-dev

clang++ "${FUZZ_FLAGS[@]}" "${FUZZ_WIN32_TYPES[@]}" -I"$root/src" \
  "$here/list_stream_fuzzer.cpp" "$root/src/controls/list_stream_format.cpp" "$root/src/controls/lzrw.cpp" \
  -o "$out/list_stream_fuzzer"
echo "built $out/list_stream_fuzzer"

# Seeds: a container of each kind, with and without offsets, compressed and plain items, list-file
# headers, framed blocks and a wave header.
python3 "$here/make_seeds.py" "$out/corpus"

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/list_stream_fuzzer" 8192 "${2:-600}"
fi
