#!/usr/bin/env bash
# Builds the score-reply fuzz target natively with clang (libFuzzer, AddressSanitizer and UBSan)
# and seeds it with a reply of every kind; with "run", fuzzes it:
#   bash fuzz/score_reply/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup score_reply

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/score_reply_fuzzer.cpp" "$root/src/records/server_reply.cpp" \
  -o "$out/score_reply_fuzzer"
echo "built $out/score_reply_fuzzer"

# Seeds: a token update, a page, a message, an already-sent message and error pages.
printf '%s' 'TOKENUPDATE*7*Spring season' >"$out/corpus/token"
printf '%s' 'TOKENUPDATE*2147483647*x' >"$out/corpus/token-largest"
printf '%s' '-*<html><body>New record!</body></html>' >"$out/corpus/page"
printf '%s' 'Score accepted: rank 12 of 400' >"$out/corpus/message"
printf '%s' 'This score has already been submitted.' >"$out/corpus/already"
printf '%s' '<b>Parse error</b>: syntax error in UBB' >"$out/corpus/error-page"

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/score_reply_fuzzer" 4096 "${2:-600}"
fi
