#!/usr/bin/env bash
# Builds the resource-list stream fuzz target natively with clang (libFuzzer, AddressSanitizer and
# UBSan) and fills its seed corpus; with "run", fuzzes it:
#   bash fuzz/lists/build.sh [run [seconds]]
# The readers make no Win32 call; Wine's headers only supply the types the framework's exception
# header names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$root/build-fuzz/lists}
mkdir -p "$out/corpus"

if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo apt-get install -y libclang-rt-14-dev || apt-get install -y libclang-rt-14-dev
fi

clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wno-pragma-pack -DNOMINMAX -DWIN32_LEAN_AND_MEAN -DSTRICT \
  -I"$root/src" -I/usr/include/wine/wine/windows \
  "$here/list_stream_fuzzer.cpp" "$root/src/controls/list_stream_format.cpp" "$root/src/controls/lzrw.cpp" \
  -o "$out/list_stream_fuzzer"
echo "built $out/list_stream_fuzzer"

# Seeds: a container of each kind, with and without offsets, compressed and plain items, list-file
# headers, framed blocks and a wave header.
python3 "$here/make_seeds.py" "$out/corpus"

if [ "${1:-}" = "run" ]; then
  seconds=${2:-600}
  "$out/list_stream_fuzzer" -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 \
    -timeout=10 -artifact_prefix="$out/" "$out/corpus"
fi
