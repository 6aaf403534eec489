#!/usr/bin/env bash
# Builds the gamble-history fuzz target natively with clang (libFuzzer, AddressSanitizer and
# UBSan) and seeds it with a history of every kind of value; with "run", fuzzes it:
#   bash fuzz/gamble/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup gamble

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/gamble_history_fuzzer.cpp" \
  "$root/src/records/gamble_history.cpp" "$root/src/records/roulette_rules.cpp" \
  "$root/src/framework/record_io.cpp" "$root/src/framework/short_string.cpp" \
  -o "$out/gamble_history_fuzzer"
echo "built $out/gamble_history_fuzzer"

# Seeds: an empty history, and one with plays, choices, dates and counters.
python3 - "$out/corpus" <<'PY'
import struct, sys
out = sys.argv[1]
open(out + "/empty", "wb").write(bytes(65200))
b = bytearray(65200)
for k in range(15):
    struct.pack_into("<i", b, 4 * k, k + 1)
    struct.pack_into("<i", b, 60 + 4 * k, 50 - k)
    struct.pack_into("<i", b, 65136 + 4 * k, 100 + k)
struct.pack_into("<4i", b, 120, 5, 1, 38, 1)
for k in range(1000):
    struct.pack_into("<d", b, 136 + 8 * k, 1000.25 + k)
    struct.pack_into("<d", b, 8136 + 8 * k, 0.0 if k % 3 else 35.0 * k)
    struct.pack_into("<i", b, 16136 + 4 * k, k % 50 + 1)
    struct.pack_into("<i", b, 20136 + 4 * k, (k * 7) % 36 + 1)
    date = b"3/15/2023 12:01:00 PM"
    b[24136 + 41 * k] = len(date)
    b[24137 + 41 * k:24137 + 41 * k + len(date)] = date
open(out + "/plays", "wb").write(bytes(b))
PY

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/gamble_history_fuzzer" 65200 "${2:-600}"
fi
