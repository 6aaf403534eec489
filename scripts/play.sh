#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on the user's X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

# Wine's own fonts (Tahoma, and Marlett for the symbols of native captions and menus) for the
# player; the tests keep to the fonts whose text metrics they were measured with.
"$root/scripts/setup.sh" fonts-wine
# The game and what it is made of; the tests and benchmarks are built by the test command.
TARGETS=quintessa "$root/scripts/build.sh"

. "$root/scripts/wine-env.sh"
wine_prefix_init "${GAME_PREFIX:-$HOME/.local/share/zelmora/wineprefix}"
# The game's skin draws every window's frame and caption itself: the window manager must not put
# its own title bar and borders around them (Wine's X11 driver then asks for no decoration).
if ! grep -qs '"Decorated"="N"' "$WINEPREFIX/user.reg"; then
  wine_setting 'HKCU\Software\Wine\X11 Driver' Decorated REG_SZ N
  "$WINESERVER" -w
fi

# The game keeps its records in the current folder: a per-user data folder. The shipped files
# in it are refreshed at every start; the player's records are left alone.
. "$root/scripts/shipped-files.sh"
data=${GAME_DATA:-$HOME/.local/share/zelmora/data}
refresh_shipped_files "$data"

cd "$data"
exec "$build/src/app/quintessa.exe" "$@"
