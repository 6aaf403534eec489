#!/usr/bin/env bash
# Builds the LZRW and armoured-text fuzz target natively with clang (libFuzzer, AddressSanitizer
# and UBSan) and fills its seed corpus; with "run", fuzzes it:
#   bash fuzz/lzrw/build.sh [run [seconds]]
# The procedures make no Win32 call; Wine's headers only supply the types the framework's
# exception header names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$root/build-fuzz/lzrw}
mkdir -p "$out/corpus"

if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo apt-get install -y libclang-rt-14-dev || apt-get install -y libclang-rt-14-dev
fi

clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wno-pragma-pack -DNOMINMAX -DWIN32_LEAN_AND_MEAN -DSTRICT \
  -I"$root/src" -I/usr/include/wine/wine/windows \
  "$here/lzrw_fuzzer.cpp" "$root/src/controls/lzrw.cpp" "$root/src/controls/text_scrambling.cpp" \
  -o "$out/lzrw_fuzzer"
echo "built $out/lzrw_fuzzer"

# Seeds: encoded blocks of each kind (stored, runs, copies, a whole block of text), sources for
# the round trip, and armoured texts.
python3 "$here/make_seeds.py" "$out/corpus"

if [ "${1:-}" = "run" ]; then
  seconds=${2:-600}
  "$out/lzrw_fuzzer" -max_total_time="$seconds" -max_len=40000 -rss_limit_mb=2048 \
    -timeout=10 -artifact_prefix="$out/" "$out/corpus"
fi
