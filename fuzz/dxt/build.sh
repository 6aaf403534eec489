#!/usr/bin/env bash
# Builds the "dxt:" texture-image reader's fuzz target natively with clang (libFuzzer and
# AddressSanitizer) and, with "run", fuzzes it: bash fuzz/dxt/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$root/build-fuzz/dxt}
mkdir -p "$out/corpus"

# libFuzzer's runtime comes with Debian's clang runtime package.
if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y -q --no-install-recommends libclang-rt-14-dev
fi

clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" \
  "$here/dxt_fuzz.cpp" "$root/src/dx/dxt_format.cpp" "$root/src/dx/dx_texture_image.cpp" \
  -o "$out/dxt_fuzz"
echo "built $out/dxt_fuzz"

python3 "$here/make_seeds.py" "$out/corpus"

if [ "${1:-}" = "run" ]; then
  seconds=${2:-600}
  "$out/dxt_fuzz" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" "$out/corpus"
fi
