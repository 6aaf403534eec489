#!/usr/bin/env bash
# Builds the stored-form text parser's fuzz target natively with clang (libFuzzer,
# AddressSanitizer and UBSan) and seeds it with the game's own forms and a few small ones; with
# "run", fuzzes it:
#   bash fuzz/form_text/build.sh [run [seconds]]
# The parser makes no Win32 call; Wine's headers only supply the types the framework's exception
# header names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../fuzz-env.sh"
fuzz_setup form_text libwine-dev

clang++ "${FUZZ_FLAGS[@]}" "${FUZZ_WIN32_TYPES[@]}" "${FUZZ_FRAMEWORK_CLASSES[@]}" -I"$root/src" \
  "$here/form_text_fuzzer.cpp" "$root/src/framework/form_text.cpp" "$root/src/framework/form_tree.cpp" \
  -o "$out/form_text_fuzzer"
echo "built $out/form_text_fuzzer"

# Seeds: every form of the game, and small forms with each kind of value (a file piece with its
# offset and count, strings joined from pieces and character codes, sets, lists, collections,
# hexadecimal and negative numbers, floats with exponents, comments).
cp "$root"/resources/forms/*.form "$out/corpus/"
seed() { printf '%s' "$2" >"$out/corpus/$1"; }
seed values "object Form1: TForm1
  Left = -12
  Tag = \$7F
  Scale = 1.5e-3
  Caption = 'it''s'#13#10'two' + 'lines'
  Font.Style = [fsBold, fsItalic]
  Lines.Strings = (
    'one'
    2
    3.25)
  Data = {0A0B0C} + @file('beside.bin', 2, 5) + @file('beside.bin')
  Items = <
    item
      Name = 'Ace'
    end>
  // a comment
  object Button1: TButton
    OnClick = Button1Click
  end
end
"
seed missing_file "object A: B
  Data = @file('missing.bin', 1)
end
"
seed empty_parts "object A: B
  S = ''
  Set = []
  List = ()
  Bin = {}
  Coll = <>
end
"

if [ "${1:-}" = "run" ]; then
  fuzz_run "$out/form_text_fuzzer" 32768 "${2:-600}"
fi
