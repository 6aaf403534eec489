#!/usr/bin/env bash
# Builds the jackpot-answer fuzz target natively with clang (libFuzzer, AddressSanitizer and
# UBSan) and fills its seed corpus; with "run", fuzzes it:
#   bash fuzz/jackpot/build.sh [run [seconds]]
# The reader and the number conversions under it make no Win32 call.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$root/build-fuzz/jackpot}
mkdir -p "$out/corpus"

if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo apt-get install -y libclang-rt-14-dev || apt-get install -y libclang-rt-14-dev
fi

clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Wall \
  -I"$root/src" \
  "$here/jackpot_reply_fuzzer.cpp" "$root/src/records/jackpot_reply.cpp" "$root/src/framework/format.cpp" \
  "$root/src/framework/rounding.cpp" \
  -o "$out/jackpot_reply_fuzzer"
echo "built $out/jackpot_reply_fuzzer"

# Seeds: answers of every kind the service gives, and broken ones.
python3 "$here/make_seeds.py" "$out/corpus"

if [ "${1:-}" = "run" ]; then
  seconds=${2:-600}
  "$out/jackpot_reply_fuzzer" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 \
    -timeout=10 -artifact_prefix="$out/" "$out/corpus"
fi
