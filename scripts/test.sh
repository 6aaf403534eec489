#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest under a private X server
# and Wine prefix, which it starts and stops itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

# A full disk makes the build or Wine fail in ways that do not say so; say it first.
free_kb=$(df -Pk "$root" | awk 'NR == 2 { print $4 }')
if [ "${free_kb:-0}" -lt 3000000 ]; then
  echo "Warning: only $((free_kb / 1024)) MB free on the disk of $root; the build and tests need about 3 GB." >&2
fi

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

. "$root/scripts/wine-env.sh"

# A home of our own: the ALSA null device lets DirectSound start without a sound card.
export HOME=$build/test-home
mkdir -p "$HOME"
cat > "$HOME/.asoundrc" <<'ALSA'
pcm.!default { type null }
ctl.!default { type hw card 0 }
ALSA
# Xvfb holds no X resources: without a defaults file Xlib looks for one again at every font a
# window selects (thousands of file lookups per window test); with one it reads it once.
echo '! The test display has no X resources of its own.' > "$HOME/.Xdefaults"

# A display of our own: Xvfb picks a free number itself and reports it, so that several runs
# on one machine never race for the same display.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >"$build/xvfb.log" 2>&1 &
xvfb_pid=$!

cleanup() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" >/dev/null 2>&1 || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT

for _ in $(seq 1 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start (see $build/xvfb.log)" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$display_file")"

wine_prefix_init "$build/wineprefix"
# Xvfb runs no window manager: with managed windows Wine waits about 2 s at every window shown
# for a manager's answer. Unmanaged windows are still real X windows, shown at once. Only the
# test prefix is set so; the play command's prefix leaves a player's window manager in charge.
if ! grep -qs '"Managed"="N"' "$WINEPREFIX/user.reg"; then
  wine_setting 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
  "$WINESERVER" -w
fi
# One server for the whole run: every test process would otherwise start its own.
"$WINESERVER" -p >/dev/null 2>&1 &
# Start Wine's own background processes (services, devices, the desktop) now, away from CTest's
# output pipes: a test that started them would leave them holding its pipes open after it ends.
"$WINELOADER" wineboot >/dev/null 2>&1 </dev/null || true
"$WINELOADER" "$build/tests/support/warm_up.exe" >/dev/null 2>&1 </dev/null || true
# Each test program keeps its registry under a key of its own and deletes it at the end; a
# program killed on an earlier run may have left one.
"$WINELOADER" reg delete 'HKCU\Software\ZelmoraTests' /f >/dev/null 2>&1 </dev/null || true

cd "$build"
# Twice as many test programs as cores: a window test spends a good part of its time waiting for
# the window server and the X server, and a core left to one such program is a core half idle.
# The display is a resource of the run: the programs that need it to themselves wait for it.
ctest --output-on-failure -j "${JOBS:-$(($(nproc) * 2))}" --resource-spec-file "$build/display-resources.json" "$@"
