# Sourced by the fuzz targets' build scripts: what they share.
#   fuzz_setup NAME       sets `root` (the source tree) and `out` (FUZZ_OUT, or build-fuzz/NAME
#                         of the tree) with its corpus folder, and installs libFuzzer's runtime
#                         when it is missing.
#   FUZZ_FLAGS            clang's flags for a libFuzzer target with AddressSanitizer and UBSan.
#   FUZZ_WIN32_TYPES      the flags that let code naming Win32 types compile against Wine's
#                         headers (for readers that make no Win32 call themselves).
#   fuzz_run BIN MAXLEN [SECONDS]
#                         fuzzes BIN on its corpus for SECONDS (600 when not given) with inputs
#                         of at most MAXLEN bytes; findings are written beside BIN as crash-*,
#                         leak-*, timeout-* or oom-*.

FUZZ_FLAGS=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Wall)
FUZZ_WIN32_TYPES=(-Wno-pragma-pack -DNOMINMAX -DWIN32_LEAN_AND_MEAN -DSTRICT -I/usr/include/wine/wine/windows)

fuzz_setup() {
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  out=${FUZZ_OUT:-$root/build-fuzz/$1}
  mkdir -p "$out/corpus"
  if ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    sudo apt-get install -y libclang-rt-14-dev || apt-get install -y libclang-rt-14-dev
  fi
}

fuzz_run() {
  "$1" -max_total_time="${3:-600}" -max_len="$2" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$(dirname "$1")/" "$(dirname "$1")/corpus"
}
