#!/usr/bin/env bash
# Builds the game-definition fuzz target natively with clang (libFuzzer, AddressSanitizer and
# UBSan) and seeds it with the shipped definition; with "run", fuzzes it:
#   bash fuzz/game_definition/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup game_definition

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/game_definition_fuzzer.cpp" \
  "$root/src/game/definition_record.cpp" \
  "$root/src/framework/record_io.cpp" "$root/src/framework/short_string.cpp" \
  -o "$out/game_definition_fuzzer"
echo "built $out/game_definition_fuzzer"

# Seeds: the shipped definition read as it stands and padded, and one cut short.
definition="$root/resources/data/EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-gres.txt"
{ printf '\000'; cat "$definition"; } > "$out/corpus/shipped"
{ printf '\001'; cat "$definition"; } > "$out/corpus/shipped_padded"
{ printf '\001'; head -c 620 "$definition"; } > "$out/corpus/cut"

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/game_definition_fuzzer" 2048 "${2:-600}"
fi
