#!/usr/bin/env bash
# Builds the player-profile fuzz target natively with clang (libFuzzer, AddressSanitizer and
# UBSan) and seeds it; with "run", fuzzes it:
#   bash fuzz/profile/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup profile

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/profile_fuzzer.cpp" \
  "$root/src/game/profile_record.cpp" "$root/src/game/value_ranges.cpp" \
  "$root/src/framework/record_io.cpp" "$root/src/framework/short_string.cpp" \
  -o "$out/profile_fuzzer"
echo "built $out/profile_fuzzer"

# Seeds: a new player's profile, one in the middle of play with a pending win and long texts,
# and one whose amounts are not numbers (damaged).
python3 - "$out/corpus" <<'PY'
import struct, sys
out = sys.argv[1]

def profile(credits, bank, bet, pending, texts):
    b = bytearray(8139)
    for at in range(4, 4 + 1805):
        b[at] = ord("7")
    b[2028:2048] = b"*" * 20
    struct.pack_into("<i", b, 2060, 500097)
    struct.pack_into("<d", b, 2052, pending)
    struct.pack_into("<d", b, 2079, bank)
    struct.pack_into("<i", b, 2103, 1234)
    struct.pack_into("<d", b, 2128, credits)
    struct.pack_into("<5i", b, 2136, bet, 2, 1, 1, 1)
    struct.pack_into("<3d", b, 7198, 250000.0, -1200.0, 0.0)
    struct.pack_into("<2d", b, 7222, 4000.0, 12000.0)
    struct.pack_into("<d", b, 7552, 100000.0)
    struct.pack_into("<i", b, 8074, 25)
    for at, capacity in texts:
        b[at] = capacity
        b[at + 1:at + 1 + capacity] = b"x" * capacity
    return bytes(b)

open(out + "/new", "wb").write(profile(0.0, 0.0, 8, 0.0, []))
open(out + "/playing", "wb").write(profile(98765.25, -500000.0, 800, 4000.0,
                                           [(2064, 14), (2107, 20), (7238, 50), (7560, 250)]))
open(out + "/damaged", "wb").write(profile(float("nan"), float("inf"), 5000, float("nan"), []))
PY

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/profile_fuzzer" 8139 "${2:-600}"
fi
