#!/usr/bin/env bash
# Builds the jackpot-answer fuzz target natively with clang (libFuzzer, AddressSanitizer and
# UBSan) and fills its seed corpus; with "run", fuzzes it:
#   bash fuzz/jackpot/build.sh [run [seconds]]
# The reader and the number conversions under it make no Win32 call.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup jackpot

clang++ "${FUZZ_FLAGS[@]}" \
  -I"$root/src" \
  "$here/jackpot_reply_fuzzer.cpp" "$root/src/records/jackpot_reply.cpp" "$root/src/framework/format.cpp" \
  "$root/src/framework/rounding.cpp" \
  -o "$out/jackpot_reply_fuzzer"
echo "built $out/jackpot_reply_fuzzer"

# Seeds: answers of every kind the service gives, and broken ones.
python3 "$here/make_seeds.py" "$out/corpus"

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/jackpot_reply_fuzzer" 4096 "${2:-600}"
fi
