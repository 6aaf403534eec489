#!/usr/bin/env bash
# Builds the HTML-to-text fuzz target natively with clang (libFuzzer, AddressSanitizer and UBSan)
# and seeds it with pages of every kind the conversion knows; with "run", fuzzes it:
#   bash fuzz/html_text/build.sh [run [seconds]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup html_text

clang++ "${FUZZ_FLAGS[@]}" -I"$root/src" \
  "$here/html_text_fuzzer.cpp" "$root/src/framework/html_text.cpp" \
  -o "$out/html_text_fuzzer"
echo "built $out/html_text_fuzzer"

# Seeds: a reply page of the score server, a table, preformatted text, entities, comments and
# the sections that are dropped, and broken markup.
seed() { printf '%b' "$2" >"$out/corpus/$1"; }
seed reply '-*<html><head><title>Zelmora</title><style>p{color:red}</style></head>\r\n<body><h1>New record!</h1><p>Rank <b>12</b> of 400</p><br><a href="/x">ranking</a></body></html>'
seed table '<table><tr><th>Rank</th><th>Name</th></tr><tr><td>1</td><td>Ann &amp; Bob</td></tr></table><hr><ul><li>one<li>two</ul>'
seed pre '<pre>  a\n\tb\r\n   c  </pre><PRE><pre>nested</pre> still\n pre</PRE>after   words'
seed entities '&lt;b&gt; &quot;q&quot; &apos;a&apos; &nbsp;&nbsp;x &#65;&#x42;&#X43; &#8364; &#0; &#xZZ; &#; &bogus; &amp'
seed comments 'a<!-- <b>not</b> -->b<!-- open <script>alert(1)</script>x<SCRIPT src=y></scri'
seed broken 'x < y > z <b <scr </ <1> <!DOCTYPE html><?xml ?><p\n>text</p\n>\xa0\xa0end\xa0'
seed plain '  many \r\n  blanks\t here  \f\xa0 and\vmore '

if [ "${1:-}" = "run" ]; then
  # Pages are read up to 256 KiB; shorter inputs keep the search fast and reach every path.
  fuzz_run "$out/html_text_fuzzer" 65536 "${2:-600}"
fi
