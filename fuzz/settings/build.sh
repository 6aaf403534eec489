#!/usr/bin/env bash
# Builds the fuzz target of the small stored records (side settings file, settings record, poll
# stamp) natively with clang (libFuzzer, AddressSanitizer and UBSan) and seeds it; with "run",
# fuzzes it:
#   bash fuzz/settings/build.sh [run [seconds]]
# The readers' plain parts make no Win32 call; Wine's headers only supply the types the game's
# headers name.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup settings libwine-dev

clang++ "${FUZZ_FLAGS[@]}" "${FUZZ_WIN32_TYPES[@]}" "${FUZZ_FRAMEWORK_CLASSES[@]}" -I"$root/src" \
  "$here/settings_fuzzer.cpp" \
  "$root/src/game/feature_settings_record.cpp" "$root/src/game/common_data_record.cpp" \
  "$root/src/records/poll_stamp_record.cpp" \
  "$root/src/framework/record_io.cpp" "$root/src/framework/short_string.cpp" \
  -o "$out/settings_fuzzer"
echo "built $out/settings_fuzzer"

# Seeds: each reader's value with its mode byte in front: side settings files (payout mode 3 with
# the menu bar, a carried value below the least, one with a payout mode out of range, one whose
# carried value is not a number), settings records (the defaults, a full name, a length byte past
# the name's room) and poll stamps (this game's, another game's, one whose tick is not a number).
python3 - "$out/corpus" <<'PY'
import struct, sys
out = sys.argv[1]
def seed(name, mode, data):
    open(out + "/" + name, "wb").write(bytes([mode]) + data)
seed("side", 0, struct.pack("<dBiB", 250000.0, 1, 3, 1))
seed("side_low", 0, struct.pack("<dBiB", 50000.0, 0, 5, 0))
seed("side_bad_mode", 0, struct.pack("<dBiB", 1e6, 2, 9, 4))
seed("side_nan", 0, struct.pack("<dBiB", float("nan"), 1, 2, 1))
def record(name_bytes, length):
    b = bytearray(41)
    b[0] = 1
    b[1] = length
    b[2:2 + len(name_bytes)] = name_bytes
    b[32:41] = bytes([1, 0, 1, 0, 1, 0, 1, 1, 0])
    return bytes(b)
seed("record_defaults", 1, record(b"", 0))
seed("record_name", 1, record(b"Winifred of the Long Meadows!!", 30))
seed("record_long", 1, record(b"x" * 30, 200))
seed("stamp_ours", 2, struct.pack("<if", 36, 123456.0))
seed("stamp_other", 2, struct.pack("<if", 41, 98765.0))
seed("stamp_nan", 2, struct.pack("<if", 7, float("nan")))
PY

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/settings_fuzzer" 64 "${2:-600}"
fi
