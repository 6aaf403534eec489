#!/usr/bin/env bash
# Builds the win-history fuzz target natively with clang (libFuzzer, AddressSanitizer and UBSan)
# and seeds it with an empty history and one of every kind of value; with "run", fuzzes it:
#   bash fuzz/winhistory/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup winhistory

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/win_history_fuzzer.cpp" "$root/src/records/win_history_record.cpp" \
  "$root/src/framework/record_io.cpp" "$root/src/framework/short_string.cpp" \
  -o "$out/win_history_fuzzer"
echo "built $out/win_history_fuzzer"

# Seeds: an empty history, and one with returns, features and values that are not numbers.
python3 - "$out/corpus" <<'PY'
import struct, sys
out = sys.argv[1]
empty = bytearray(32000)
for k in range(2000):
    struct.pack_into("<d", empty, 16000 + 8 * k, 1.0)
open(out + "/empty", "wb").write(bytes(empty))
b = bytearray(32000)
for k in range(2000):
    struct.pack_into("<d", b, 8 * k, 95.0 + (k % 37) * 0.5)
    struct.pack_into("<d", b, 16000 + 8 * k, 120.0 if k % 150 == 3 else 1.0)
struct.pack_into("<d", b, 8 * 5, float("nan"))
struct.pack_into("<d", b, 16000 + 8 * 7, float("inf"))
struct.pack_into("<d", b, 16000 + 8 * 9, -3.5)
open(out + "/spins", "wb").write(bytes(b))
PY

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/win_history_fuzzer" 32000 "${2:-600}"
fi
