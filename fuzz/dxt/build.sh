#!/usr/bin/env bash
# Builds the "dxt:" texture-image reader's fuzz target natively with clang (libFuzzer and
# AddressSanitizer) and, with "run", fuzzes it: bash fuzz/dxt/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup dxt

clang++ "${FUZZ_FLAGS[@]}" \
  -I"$root/src" \
  "$here/dxt_fuzz.cpp" "$root/src/dx/dxt_format.cpp" "$root/src/dx/dx_texture_image.cpp" \
  -o "$out/dxt_fuzz"
echo "built $out/dxt_fuzz"

python3 "$here/make_seeds.py" "$out/corpus"

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/dxt_fuzz" 4096 "${2:-600}"
fi
