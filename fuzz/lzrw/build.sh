#!/usr/bin/env bash
# Builds the LZRW and armoured-text fuzz target natively with clang (libFuzzer, AddressSanitizer
# and UBSan) and fills its seed corpus; with "run", fuzzes it:
#   bash fuzz/lzrw/build.sh [run [seconds]]
# The procedures make no Win32 call; Wine's headers only supply the types the framework's
# exception header names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup lzrw libwine-dev

clang++ "${FUZZ_FLAGS[@]}" "${FUZZ_WIN32_TYPES[@]}" -I"$root/src" \
  "$here/lzrw_fuzzer.cpp" "$root/src/controls/lzrw.cpp" "$root/src/controls/text_scrambling.cpp" \
  -o "$out/lzrw_fuzzer"
echo "built $out/lzrw_fuzzer"

# Seeds: encoded blocks of each kind (stored, runs, copies, a whole block of text), sources for
# the round trip, and armoured texts.
python3 "$here/make_seeds.py" "$out/corpus"

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/lzrw_fuzzer" 40000 "${2:-600}"
fi
