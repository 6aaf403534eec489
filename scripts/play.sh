#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on the user's X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

# The game draws on an X display: without one it cannot start, so say so before the packages and
# the build take their minutes. A local display (":N") is looked for by its socket.
if [ -z "${DISPLAY:-}" ]; then
  echo "The game needs an X display, and DISPLAY is not set. Run this on a desktop, or start an X server" >&2
  echo "first (for example 'Xvfb :9 -screen 0 1024x768x24 &' and then DISPLAY=:9 bash scripts/play.sh)." >&2
  exit 1
fi
if [[ $DISPLAY =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]] && [ ! -S "/tmp/.X11-unix/X${BASH_REMATCH[2]}" ]; then
  echo "No X server answers on the display $DISPLAY (no /tmp/.X11-unix/X${BASH_REMATCH[2]}): start one, or set DISPLAY to one that runs." >&2
  exit 1
fi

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
