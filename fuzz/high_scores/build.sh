#!/usr/bin/env bash
# Builds the fuzz target of the high-score store's stored forms (the top-ten file and the token
# block) natively with clang (libFuzzer, AddressSanitizer and UBSan) and seeds it; with "run",
# fuzzes it:
#   bash fuzz/high_scores/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup high_scores

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/high_scores_fuzzer.cpp" "$root/src/records/high_score_records.cpp" \
  "$root/src/framework/record_io.cpp" "$root/src/framework/short_string.cpp" \
  -o "$out/high_scores_fuzzer"
echo "built $out/high_scores_fuzzer"

# Seeds: top-ten files (ten wins with their dates, three records and a cut one, values that are
# not numbers, more than ten records) and token blocks (the default, a long text, a length byte
# past the text's room).
python3 - "$out/corpus" <<'PY'
import struct, sys
out = sys.argv[1]
def seed(name, mode, data):
    open(out + "/" + name, "wb").write(bytes([mode]) + data)
ten = b"".join(struct.pack("<dd", 90000.0 - 7000 * k, 45000.25 + k) for k in range(10))
seed("top_ten", 0, ten)
seed("top_three_cut", 0, ten[:48] + b"\x01\x02\x03\x04\x05")
seed("top_not_numbers", 0, struct.pack("<dd", float("nan"), float("inf")) + struct.pack("<dd", -0.0, float("-inf")))
seed("top_long", 0, ten + ten[:64])
def block(number, text, length):
    b = bytearray(92)
    struct.pack_into("<i", b, 0, number)
    b[4] = length
    b[5:5 + len(text)] = text
    fixed = b"Hv7;Qe2=Wn9`Rk4/Tb6*Ym1$Uc8Zx3Ls"
    b[50] = len(fixed)
    b[51:51 + len(fixed)] = fixed
    return bytes(b)
seed("token_default", 1, block(1, b"{681DA11E-9B5F-4E9B-ACB1-672508CC5800}", 38))
seed("token_long", 1, block(2147483647, b"Spring season of the Drumvale jackpot league!", 45))
seed("token_overlong", 1, block(-5, b"y" * 45, 250))
PY

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/high_scores_fuzzer" 1024 "${2:-600}"
fi
