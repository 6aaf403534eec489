#!/usr/bin/env bash
# Builds the command-line and server-host fuzz target natively with clang (libFuzzer,
# AddressSanitizer and UBSan) and seeds it; with "run", fuzzes it:
#   bash fuzz/command_line/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup command_line

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/command_line_fuzzer.cpp" \
  "$root/src/game/command_line_parsing.cpp" "$root/src/game/server_host.cpp" \
  -o "$out/command_line_fuzzer"
echo "built $out/command_line_fuzzer"

# Seeds: command lines (the window switch with a host and a port, quoted arguments with blanks,
# an IPv6 host, an empty quoted argument before the switch, tabs, backslashes before quotes and
# doubled quotes and control characters) and stored hosts (a name with its port, one with a
# path, an IPv6 address, text with zeros after it).
seed() { printf '%b' "$2" >"$out/corpus/$1"; }
seed line_window '\000"C:\\Program Files\\Zelmora\\zelmora.exe" /w /server=scores.example.org:8080'
seed line_quoted '\000zelmora.exe "/server=host name" "a b"c /32'
seed line_ipv6 '\000zelmora.exe\t/hspicture\t/server=[fe80::1%25]:65535'
seed line_empty '\000zelmora.exe "" /server=127.0.0.1'
seed line_escapes '\000"C:\\Zelmora\\"x a\\\\\\"b "say ""hi""" c:\\dir\\ "\\\\srv\\\\" \001\033'
seed stored_port '\001game-server.local:443'
seed stored_path '\001evil.example/x?y#z'
seed stored_ipv6 '\001[2001:db8::7]'
seed stored_zeros '\001jackpot.lan\000\000\000'

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/command_line_fuzzer" 4096 "${2:-600}"
fi
