#!/usr/bin/env bash
# Makes the game's skin file from the artwork in resources/skin/:
#   resources/skins/zelmora.skn          the skin file (unpacked size + LZHUF stream)
#   resources/skins/zelmora.skinstream   the same as the "SkinStream" form property's value
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
packer=$(bash "$here/build.sh")
"$packer" "$root/resources/skin" "$root/resources/skins/zelmora.skn" \
  "$root/resources/skins/zelmora.skinstream"
